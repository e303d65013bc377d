#include "engine/formats/thumbnail_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/byte_writer.h"

namespace zelu {

namespace {

constexpr std::uint8_t kMagic[4] = {'Z', 'T', 'H', 'C'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kHeaderBytes = 8;
constexpr std::uint64_t kRecordHeadBytes = 8;  // body length and checksum
// Enough of a body to hold its key: the longest path Linux opens and the numbers after it.
constexpr std::uint32_t kKeyPrefixBytes = 4 + 4096 + 8 + 8 + 4;
// Thumbnails are small: the window's largest fit 160 x 120 (registry_settings.cpp); sides
// above this, with room to spare, only come from damage.
constexpr std::uint32_t kMaxSide = 1 << 10;
// The longest body a thumbnail makes: the key with the longest path, width, height and
// bytes per pixel, then kMaxSide x kMaxSide pixels of 4 bytes. A record claiming more is
// damage, refused before anything is read or allocated for it.
constexpr std::uint32_t kMaxBodyBytes = kKeyPrefixBytes + 3 * 4 + kMaxSide * kMaxSide * 4;

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

void PutI64(ByteWriter& out, std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  out.U32(static_cast<std::uint32_t>(bits));
  out.U32(static_cast<std::uint32_t>(bits >> 32));
}

// Reads a record body front to back; any read past its end leaves it failed.
class BodyReader {
 public:
  explicit BodyReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::span<const std::uint8_t> rest() const { return bytes_.subspan(ok_ ? at_ : bytes_.size()); }

  std::span<const std::uint8_t> Take(std::uint64_t count) {
    if (!ok_ || !RangeFits(bytes_.size(), at_, count)) {
      ok_ = false;
      return {};
    }
    const auto taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }
  std::uint32_t U32() {
    const auto bytes = Take(4);
    return ok_ ? LoadLe32(bytes.data()) : 0;
  }
  std::int64_t I64() {
    const std::uint64_t low = U32();
    const std::uint64_t high = U32();
    return static_cast<std::int64_t>(low | high << 32);
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// The key at the front of a record body.
std::optional<ThumbnailKey> ReadKey(BodyReader& body) {
  ThumbnailKey key;
  const auto path = body.Take(body.U32());
  key.path.assign(path.begin(), path.end());
  key.file_size = body.I64();
  key.modified_ns = body.I64();
  key.max_side = static_cast<int>(body.U32());
  if (!body.ok()) return std::nullopt;
  return key;
}

std::vector<std::uint8_t> EncodeRecord(const ThumbnailKey& key, const Bitmap& thumbnail) {
  std::vector<std::uint8_t> body;
  ByteWriter out(body);
  out.U32(static_cast<std::uint32_t>(key.path.size()));
  out.Bytes({reinterpret_cast<const std::uint8_t*>(key.path.data()), key.path.size()});
  PutI64(out, key.file_size);
  PutI64(out, key.modified_ns);
  out.U32(static_cast<std::uint32_t>(key.max_side));
  out.U32(static_cast<std::uint32_t>(thumbnail.width()));
  out.U32(static_cast<std::uint32_t>(thumbnail.height()));
  out.U32(static_cast<std::uint32_t>(thumbnail.bytes_per_pixel()));
  const auto row_bytes = static_cast<std::size_t>(thumbnail.width()) * thumbnail.bytes_per_pixel();
  for (int y = 0; y < thumbnail.height(); ++y) out.Bytes({thumbnail.row(y), row_bytes});
  std::vector<std::uint8_t> record;
  ByteWriter head(record);
  head.U32(static_cast<std::uint32_t>(body.size()));
  head.U32(Crc(body));
  head.Bytes(body);
  return record;
}

// The pixels of a whole record, when its checksum holds and it is the thumbnail of key.
bool DecodeRecord(std::span<const std::uint8_t> record, const ThumbnailKey& key, Bitmap& out) {
  if (record.size() < kRecordHeadBytes) return false;
  const auto body = record.subspan(kRecordHeadBytes);
  if (LoadLe32(record.data()) != body.size() || LoadLe32(record.data() + 4) != Crc(body))
    return false;
  BodyReader reader(body);
  const std::optional<ThumbnailKey> found = ReadKey(reader);
  const std::uint32_t width = reader.U32();
  const std::uint32_t height = reader.U32();
  const std::uint32_t bytes_per_pixel = reader.U32();
  if (!found || found->path != key.path || found->file_size != key.file_size ||
      found->modified_ns != key.modified_ns || found->max_side != key.max_side || width < 1 ||
      width > kMaxSide || height < 1 || height > kMaxSide ||
      (bytes_per_pixel != 3 && bytes_per_pixel != 4))
    return false;
  const std::size_t row_bytes = std::size_t{width} * bytes_per_pixel;
  const auto pixels = reader.rest();
  if (pixels.size() != row_bytes * height) return false;
  out.Reset(static_cast<int>(width), static_cast<int>(height),
            static_cast<int>(bytes_per_pixel * 8));
  for (std::uint32_t y = 0; y < height; ++y)
    std::memcpy(out.row(static_cast<int>(y)), pixels.data() + y * row_bytes, row_bytes);
  return true;
}

bool ReadAt(int fd, std::uint64_t offset, std::span<std::uint8_t> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    const ssize_t got =
        pread(fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool WriteAt(int fd, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

std::vector<std::uint8_t> Header() {
  std::vector<std::uint8_t> header(std::begin(kMagic), std::end(kMagic));
  ByteWriter(header).U32(kVersion);
  return header;
}

}  // namespace

std::optional<ThumbnailKey> ThumbnailKey::Of(const std::string& path, int max_side) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return ThumbnailKey{path, status.st_size,
                      std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
                      max_side};
}

ThumbnailCache::ThumbnailCache(std::string folder, std::uint64_t cap_bytes)
    : folder_(std::move(folder)),
      file_path_((std::filesystem::path(folder_) / kFileName).string()),
      cap_bytes_(cap_bytes) {}

ThumbnailCache::~ThumbnailCache() { Close(); }

bool ThumbnailCache::Lookup(const ThumbnailKey& key, Bitmap& out) {
  std::lock_guard lock(mutex_);
  if (!Ready()) return false;
  const auto found = index_.find({key.path, key.max_side});
  if (found == index_.end()) return false;
  const Entry entry = found->second;
  std::vector<std::uint8_t> record(entry.length);
  if (entry.file_size != key.file_size || entry.modified_ns != key.modified_ns ||
      !ReadAt(fd_, entry.offset, record) || !DecodeRecord(record, key, out)) {
    // A stale or damaged record is forgotten, so that the new thumbnail takes its place.
    index_.erase(found);
    out.Clear();
    return false;
  }
  return true;
}

void ThumbnailCache::Store(const ThumbnailKey& key, const Bitmap& thumbnail) {
  // A thumbnail Lookup would refuse is not kept.
  if (thumbnail.empty() || thumbnail.width() > int{kMaxSide} || thumbnail.height() > int{kMaxSide})
    return;
  const std::vector<std::uint8_t> record = EncodeRecord(key, thumbnail);
  std::lock_guard lock(mutex_);
  if (!Ready() || kHeaderBytes + record.size() > cap_bytes_) return;
  // Over the cap, the file keeps three quarters of it, so that it is not rewritten on
  // every store.
  const std::uint64_t keep = cap_bytes_ / 4 * 3;
  if (end_ + record.size() > cap_bytes_ &&
      !Rewrite(keep > record.size() ? keep - record.size() : 0))
    return;
  if (!WriteAt(fd_, end_, record)) {
    // Nothing half-written stays behind to be read as a record.
    if (ftruncate(fd_, static_cast<off_t>(end_)) != 0) Close();
    return;
  }
  index_[{key.path, key.max_side}] = {end_, static_cast<std::uint32_t>(record.size()),
                                      key.file_size, key.modified_ns};
  end_ += record.size();
}

bool ThumbnailCache::Ready() {
  if (fd_ >= 0) return true;
  if (tried_) return false;
  tried_ = true;
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  fd_ = open(file_path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ >= 0 && ReadIndex()) return true;
  // Missing, or not a cache of this version: a fresh file.
  index_.clear();
  return Rewrite(0);
}

bool ThumbnailCache::ReadIndex() {
  struct stat status {};
  std::uint8_t header[kHeaderBytes];
  if (fstat(fd_, &status) != 0 || !ReadAt(fd_, 0, header) ||
      !std::equal(std::begin(kMagic), std::end(kMagic), header) || LoadLe32(header + 4) != kVersion)
    return false;
  const auto size = static_cast<std::uint64_t>(status.st_size);
  std::uint64_t offset = kHeaderBytes;
  std::vector<std::uint8_t> prefix;
  while (offset < size) {
    std::uint8_t head[kRecordHeadBytes];
    if (!RangeFits(size, offset, kRecordHeadBytes) || !ReadAt(fd_, offset, head)) break;
    const std::uint32_t body_length = LoadLe32(head);
    if (body_length > kMaxBodyBytes || !RangeFits(size, offset + kRecordHeadBytes, body_length))
      break;
    prefix.resize(std::min(body_length, kKeyPrefixBytes));
    if (!ReadAt(fd_, offset + kRecordHeadBytes, prefix)) break;
    BodyReader body(prefix);
    // The checksum is checked when the record is read; a key that does not even parse
    // is passed over.
    if (const std::optional<ThumbnailKey> key = ReadKey(body)) {
      index_[{key->path, key->max_side}] = {
          offset, static_cast<std::uint32_t>(kRecordHeadBytes + body_length), key->file_size,
          key->modified_ns};
    }
    offset += kRecordHeadBytes + body_length;
  }
  // A record cut short, by a write that never finished, or one longer than any thumbnail is
  // cut away so that new records follow the last whole one.
  if (offset != size && ftruncate(fd_, static_cast<off_t>(offset)) != 0) return false;
  end_ = offset;
  return true;
}

bool ThumbnailCache::Rewrite(std::uint64_t keep_bytes) {
  std::vector<std::pair<const Index::key_type*, Entry*>> newest;
  for (auto& [key, entry] : index_) newest.emplace_back(&key, &entry);
  std::sort(newest.begin(), newest.end(),
            [](const auto& a, const auto& b) { return a.second->offset > b.second->offset; });
  std::uint64_t kept_bytes = kHeaderBytes;
  std::size_t kept = 0;
  while (kept < newest.size() && kept_bytes + newest[kept].second->length <= keep_bytes)
    kept_bytes += newest[kept++].second->length;
  newest.resize(kept);
  std::reverse(newest.begin(), newest.end());

  AtomicFile file(file_path_);
  bool ok = file.Open() && file.Write(Header());
  Index written;
  std::uint64_t offset = kHeaderBytes;
  std::vector<std::uint8_t> record;
  for (const auto& [key, entry] : newest) {
    if (!ok) break;
    record.resize(entry->length);
    if (!ReadAt(fd_, entry->offset, record)) continue;
    ok = file.Write(record);
    written[*key] = {offset, entry->length, entry->file_size, entry->modified_ns};
    offset += entry->length;
  }
  Close();
  if (!ok || !file.Commit()) return false;
  fd_ = open(file_path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) return false;
  index_ = std::move(written);
  end_ = offset;
  return true;
}

void ThumbnailCache::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  index_.clear();
  end_ = 0;
}

}  // namespace zelu
