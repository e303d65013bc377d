/*
 * Decodes all six kinds through one sample loop, which picks the way to fetch a sample and then
 * scales it to 8 bits. TextReader walks the header, and for the plain kinds goes on through the
 * samples from the same position; the raw kinds index a raster span instead. The data's length is
 * checked against the picture's size before the bitmap is allocated. A failure at any stage goes
 * back through DecodePnm, which empties the bitmap.
 */
#include "engine/formats/pnm_codec.h"

#include "engine/core/pixel_limit.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::uint32_t kLargestNumber = 1u << 30;

bool IsSpace(std::uint8_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// Reads the header numbers and the plain (text) samples; '#' starts a comment that runs
// to the end of the line.
class TextReader {
 public:
  explicit TextReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  void Skip(std::size_t n) { pos_ += n; }

  void SkipSpaceAndComments() {
    while (pos_ < bytes_.size()) {
      // The line end is left for the next round to skip as white space, so several comment lines
      // in a row are passed in one call.
      if (bytes_[pos_] == '#') {
        while (pos_ < bytes_.size() && bytes_[pos_] != '\n' && bytes_[pos_] != '\r') ++pos_;
      } else if (IsSpace(bytes_[pos_])) {
        ++pos_;
      } else {
        return;
      }
    }
  }

  // A decimal number no larger than `largest`.
  bool Number(std::uint32_t largest, std::uint32_t& value) {
    SkipSpaceAndComments();
    if (pos_ >= bytes_.size() || !IsDigit(bytes_[pos_])) return false;
    value = 0;
    // Stops on the character after the last digit without taking it, which lets Decode check the
    // separator before a raw raster.
    while (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
      value = value * 10 + (bytes_[pos_++] - '0');
      if (value > largest) return false;
    }
    return true;
  }

  // One digit 0 or 1 of a plain bitmap; the digits need no space between them.
  bool Bit(std::uint32_t& value) {
    SkipSpaceAndComments();
    if (pos_ >= bytes_.size() || (bytes_[pos_] != '0' && bytes_[pos_] != '1')) return false;
    // Takes a single character, so 0110 gives four samples where Number would read 110.
    value = bytes_[pos_++] - '0';
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') return false;
  const int kind = bytes[1] - '0';
  const bool bitmap = kind == 1 || kind == 4;
  const bool plain = kind <= 3;
  const int channels = kind == 3 || kind == 6 ? 3 : 1;

  TextReader text(bytes);
  text.Skip(2);
  std::uint32_t width, height, max_value = 1;
  if (!text.Number(kLargestNumber, width) || !text.Number(kLargestNumber, height)) return false;
  // Bitmaps store no maximum and keep 1, which also makes sample_bytes 1.
  if (!bitmap && (!text.Number(65535, max_value) || max_value == 0)) return false;
  if (!WithinPixelLimit(width, height)) return false;

  const std::uint64_t samples = std::uint64_t{width} * height * channels;
  const int sample_bytes = max_value > 255 ? 2 : 1;
  std::span<const std::uint8_t> raster;
  if (plain) {
    // Each sample takes at least one character.
    if (text.remaining() < samples) return false;
  } else {
    // Exactly one white-space character separates the header from the raster.
    if (text.remaining() == 0 || !IsSpace(bytes[text.pos()])) return false;
    // Steps over one byte only: raster bytes may happen to equal a space or '#', and skipping
    // further would lose samples.
    raster = bytes.subspan(text.pos() + 1);
    // Bitmap rows are padded to whole bytes, so a width of 10 takes 2 bytes a row.
    const std::uint64_t needed =
        bitmap ? std::uint64_t{(width + 7) / 8} * height : samples * sample_bytes;
    if (raster.size() < needed) return false;
  }

  out.Reset(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* dst = out.row(static_cast<int>(y));
    for (std::uint32_t x = 0; x < width; ++x, dst += 3) {
      std::uint8_t rgb[3];
      for (int c = 0; c < channels; ++c) {
        std::uint32_t v;
        if (kind == 1) {
          if (!text.Bit(v)) return false;
        } else if (plain) {
          // A sample above max_value is accepted here and becomes 255 in ScaleSample.
          if (!text.Number(65535, v)) return false;
        } else if (kind == 4) {
          // The leftmost pixel is the highest bit: x = 9 reads bit 6 of the row's second byte.
          v = raster[std::size_t{(width + 7) / 8} * y + x / 8] >> (7 - x % 8) & 1;
        } else {
          const std::size_t i = (std::size_t{width} * y + x) * channels + c;
          // Two-byte samples have the high byte first, so 0x12 0x34 is 4660.
          v = sample_bytes == 2 ? raster[2 * i] << 8 | raster[2 * i + 1] : raster[i];
        }
        // In a bitmap 1 is black.
        rgb[c] = bitmap ? (v ? 0 : 255) : ScaleSample(v, max_value);
      }
      // With one channel only rgb[0] is set, and all three bytes take it; with three the order
      // turns from RGB to BGR.
      dst[0] = rgb[channels - 1];
      dst[1] = rgb[channels == 3 ? 1 : 0];
      dst[2] = rgb[0];
    }
  }
  return true;
}

}  // namespace

bool DecodePnm(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  // Plain samples can fail after rows have been written, so the partial picture is dropped.
  out.Clear();
  return false;
}

}  // namespace zelu
