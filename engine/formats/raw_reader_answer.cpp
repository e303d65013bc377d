/*
 * Writes and parses the byte messages in which the RAW reader process returns its result. Each
 * begins with a status byte; after kRead follows either a picture (width, height, bits, rows) or
 * an identity (four integers, three floats, two texts). Numbers are copied in the machine's own
 * byte order, as both ends run on the same host. The fields carry no tags, so writer and parser
 * must keep the same order and types.
 */
#include "engine/formats/raw_reader_answer.h"

#include <cstring>
#include <string>

namespace zelu {

namespace {

// Bounds a length read from the answer before any bytes are taken for it.
constexpr int kLongestText = 4096;  // maker and model; LibRaw keeps 64 bytes

// The type of the argument decides how many bytes go out, hence the casts to std::int32_t at the
// calls.
template <typename Number>
void Put(std::vector<std::uint8_t>& out, Number value) {
  std::uint8_t bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// Length first, then the characters without a terminator: a text of 5 characters takes 9 bytes.
void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
  Put(out, static_cast<std::int32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Takes values from the front of an answer; any read past its end spoils it for good.
class AnswerReader {
 public:
  explicit AnswerReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

  // Asking for too much also drops what was left, so a later, smaller read cannot succeed on
  // misaligned data. Taking zero bytes works even at the end.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (count > rest_.size()) {
      spoilt_ = true;
      rest_ = {};
      return {};
    }
    const std::span<const std::uint8_t> taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }
  template <typename Number>
  Number Get() {
    // Stays zero when the bytes run out, so zero alone does not tell a real value from a spoilt
    // read; callers check spoilt() or Complete().
    Number value{};
    const std::span<const std::uint8_t> bytes = Take(sizeof value);
    if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }
  bool GetText(std::string& text) {
    const std::int32_t length = Get<std::int32_t>();
    // A negative length would become a huge count once cast to std::size_t.
    if (length < 0 || length > kLongestText) return false;
    const std::span<const std::uint8_t> bytes = Take(static_cast<std::size_t>(length));
    text.assign(bytes.begin(), bytes.end());
    return !spoilt_;
  }
  // Whether everything was read and nothing is left over.
  bool Complete() const { return !spoilt_ && rest_.empty(); }
  bool spoilt() const { return spoilt_; }
  std::size_t remaining() const { return rest_.size(); }

 private:
  std::span<const std::uint8_t> rest_;
  bool spoilt_ = false;
};

// The status byte; kRead only when a payload follows it.
RawReadStatus ReadStatus(AnswerReader& reader) {
  const std::uint8_t status = reader.Get<std::uint8_t>();
  if (reader.spoilt()) return RawReadStatus::kNotReadable;
  // A refusal has to be the whole answer; with bytes after the status it counts as not readable.
  if (status == static_cast<std::uint8_t>(RawReadStatus::kTooLarge))
    return reader.Complete() ? RawReadStatus::kTooLarge : RawReadStatus::kNotReadable;
  if (status == static_cast<std::uint8_t>(RawReadStatus::kRead)) return RawReadStatus::kRead;
  return RawReadStatus::kNotReadable;
}

}  // namespace

std::vector<std::uint8_t> RawFailureAnswer(RawReadStatus status) {
  return {static_cast<std::uint8_t>(status)};
}

std::vector<std::uint8_t> RawPictureAnswer(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out = RawFailureAnswer(RawReadStatus::kRead);
  Put(out, static_cast<std::int32_t>(bitmap.width()));
  Put(out, static_cast<std::int32_t>(bitmap.height()));
  Put(out, static_cast<std::int32_t>(bitmap.bits_per_pixel()));
  // Only the pixel bytes of each row are sent, so the parser can work out the row length from
  // width and bits alone.
  const std::size_t row_bytes = static_cast<std::size_t>(bitmap.width()) * bitmap.bytes_per_pixel();
  out.reserve(out.size() + row_bytes * bitmap.height());
  for (int y = 0; y < bitmap.height(); ++y)
    out.insert(out.end(), bitmap.row(y), bitmap.row(y) + row_bytes);
  return out;
}

std::vector<std::uint8_t> RawIdentityAnswer(const RawIdentity& identity) {
  std::vector<std::uint8_t> out = RawFailureAnswer(RawReadStatus::kRead);
  for (const int number :
       {identity.width, identity.height, identity.iso_speed, identity.orientation_angle})
    Put(out, static_cast<std::int32_t>(number));
  for (const float number : {identity.shutter_seconds, identity.aperture, identity.focal_length_mm})
    Put(out, number);
  PutText(out, identity.maker);
  PutText(out, identity.model);
  return out;
}

RawReadStatus ReadRawPictureAnswer(std::span<const std::uint8_t> answer, Bitmap& bitmap) {
  AnswerReader reader(answer);
  const RawReadStatus status = ReadStatus(reader);
  if (status != RawReadStatus::kRead) return status;
  const std::int32_t width = reader.Get<std::int32_t>();
  const std::int32_t height = reader.Get<std::int32_t>();
  const std::int32_t bits = reader.Get<std::int32_t>();
  // One check after three reads is enough because spoilt_ stays set. A positive width also keeps
  // row_bytes from being zero in the divisions below.
  if (reader.spoilt() || (bits != 24 && bits != 32) || width <= 0 || height <= 0)
    return RawReadStatus::kNotReadable;
  // The rows must fill the rest exactly; dividing keeps a nonsense size from overflowing.
  const std::size_t row_bytes = static_cast<std::size_t>(width) * (bits / 8);
  // With width 100 and 24 bits a row has 300 bytes, so 60000 remaining bytes fit height 200 and no
  // other.
  if (reader.remaining() % row_bytes != 0 ||
      reader.remaining() / row_bytes != static_cast<std::size_t>(height))
    return RawReadStatus::kNotReadable;
  bitmap.Reset(width, height, bits);
  for (int y = 0; y < height; ++y) {
    // Cannot come up short: the check above proved that exactly height rows remain.
    const std::span<const std::uint8_t> row = reader.Take(row_bytes);
    std::memcpy(bitmap.row(y), row.data(), row_bytes);
  }
  return RawReadStatus::kRead;
}

RawReadStatus ReadRawIdentityAnswer(std::span<const std::uint8_t> answer, RawIdentity& identity) {
  AnswerReader reader(answer);
  const RawReadStatus status = ReadStatus(reader);
  if (status != RawReadStatus::kRead) return status;
  // Filled separately, so the caller's identity stays untouched unless the whole answer parses.
  RawIdentity read;
  read.width = reader.Get<std::int32_t>();
  read.height = reader.Get<std::int32_t>();
  read.iso_speed = reader.Get<std::int32_t>();
  read.orientation_angle = reader.Get<std::int32_t>();
  read.shutter_seconds = reader.Get<float>();
  read.aperture = reader.Get<float>();
  read.focal_length_mm = reader.Get<float>();
  // Complete() also catches numbers cut short earlier and bytes left over after the model.
  if (!reader.GetText(read.maker) || !reader.GetText(read.model) || !reader.Complete())
    return RawReadStatus::kNotReadable;
  identity = std::move(read);
  return RawReadStatus::kRead;
}

}  // namespace zelu
