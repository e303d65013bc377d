// The thumbnail cache on disk: one file "ZeluCache.dat" in the cache folder, so a folder
// seen before shows its thumbnails without reading its pictures again.
//
// The file, all integers little-endian:
//   header  "ZTHC", u32 version (1)
//   records u32 body length, u32 CRC-32 of the body, then the body:
//           u32 path length, path bytes (UTF-8), i64 file size, i64 modification time in
//           ns, u32 max_side, u32 width, u32 height, u32 bytes per pixel (3 or 4), then
//           the pixel rows, top first, BGR(A) without padding.
// Records are only ever appended; a newer record of the same path and max_side replaces
// the older one. A record is trusted only when its checksum holds: a damaged one is a
// miss and is written anew, a cut-off tail is cut away. When the file grows over the cap
// it is written afresh through an atomic write with the newest records only.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/bitmap.h"

namespace zelu {

// What a thumbnail was made from: a changed size or time makes a cached one stale.
struct ThumbnailKey {
  std::string path;
  std::int64_t file_size = 0;
  std::int64_t modified_ns = 0;
  int max_side = 0;

  // The key of the file at path as it is now; nothing when it cannot be examined.
  static std::optional<ThumbnailKey> Of(const std::string& path, int max_side);
};

class ThumbnailCache {
 public:
  static constexpr const char* kFileName = "ZeluCache.dat";
  static constexpr std::uint64_t kDefaultCapBytes = std::uint64_t{64} << 20;

  // The file is read and created on first use, not here; a folder that cannot be made
  // leaves the cache empty.
  explicit ThumbnailCache(std::string folder, std::uint64_t cap_bytes = kDefaultCapBytes);
  ~ThumbnailCache();
  ThumbnailCache(const ThumbnailCache&) = delete;
  ThumbnailCache& operator=(const ThumbnailCache&) = delete;

  // Fills out with the thumbnail of key; false when there is none for this size and time,
  // or its record is damaged. Safe from several threads at once, as is Store.
  bool Lookup(const ThumbnailKey& key, Bitmap& out);
  void Store(const ThumbnailKey& key, const Bitmap& thumbnail);

  const std::string& file_path() const { return file_path_; }

 private:
  struct Entry {
    std::uint64_t offset = 0;  // of the record; older records lie before newer ones
    std::uint32_t length = 0;  // of the whole record
    std::int64_t file_size = 0;
    std::int64_t modified_ns = 0;
  };
  using Index = std::map<std::pair<std::string, int>, Entry>;

  // Opens the file and reads its index once; false when the cache cannot be used.
  bool Ready();
  bool ReadIndex();
  // Writes the file afresh with the newest records that fit in keep_bytes.
  bool Rewrite(std::uint64_t keep_bytes);
  void Close();

  const std::string folder_;
  const std::string file_path_;
  const std::uint64_t cap_bytes_;
  std::mutex mutex_;
  bool tried_ = false;
  int fd_ = -1;
  std::uint64_t end_ = 0;  // the file's length
  Index index_;
};

}  // namespace zelu
