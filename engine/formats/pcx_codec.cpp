/*
 * Turns a PCX file into a 24-bit BGR bitmap. Decode checks the 128-byte header, settles on one of
 * the accepted pixel layouts and its palette, then converts the picture one scan line at a time
 * from the top down. LineReader feeds it those lines and remembers its position and unfinished run
 * between calls, so lines can only be taken in order. DecodePcx wraps this and leaves no
 * half-filled bitmap behind.
 */
#include "engine/formats/pcx_codec.h"

#include <vector>

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kVgaPaletteSize = 769;  // marker byte 12 and 256 RGB triples

// Scan-line bytes from the (usually run-length encoded) data; runs may cross lines.
class LineReader {
 public:
  LineReader(std::span<const std::uint8_t> data, bool encoded) : data_(data), encoded_(encoded) {}

  bool Read(std::vector<std::uint8_t>& line) {
    for (std::uint8_t& byte : line) {
      while (run_left_ == 0) {  // a run of length 0 writes nothing
        if (pos_ >= data_.size()) return false;
        const std::uint8_t b = data_[pos_++];
        // Both top bits set mark a run: 0xC5 0x20 gives five bytes of 0x20. A single value of 0xC0
        // or more therefore has to be stored as a run of one, 0xC1 first. Unencoded data takes
        // every byte as it is.
        if (encoded_ && (b & 0xC0) == 0xC0) {
          if (pos_ >= data_.size()) return false;
          run_left_ = b & 0x3F;
          run_value_ = data_[pos_++];
        } else {
          run_left_ = 1;
          run_value_ = b;
        }
      }
      --run_left_;
      byte = run_value_;
    }
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  bool encoded_;
  std::size_t pos_ = 0;
  int run_left_ = 0;
  std::uint8_t run_value_ = 0;
};

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kHeaderSize) return false;
  const std::uint8_t* h = bytes.data();
  const int encoding = h[2];
  const int bits = h[3];
  const int x_min = LoadLe16(h + 4), y_min = LoadLe16(h + 6);
  const int x_max = LoadLe16(h + 8), y_max = LoadLe16(h + 10);
  const int planes = h[65];
  const int bytes_per_line = LoadLe16(h + 66);
  if (h[0] != 0x0A || encoding > 1 || x_max < x_min || y_max < y_min) return false;
  // Both corners belong to the picture, so 0 to 639 is 640 pixels wide.
  const int width = x_max - x_min + 1;
  const int height = y_max - y_min + 1;

  const bool planar_index = bits == 1 && planes >= 1 && planes <= 4;
  const bool packed_index = (bits == 4 || bits == 8) && planes == 1;
  const bool true_colour = bits == 8 && planes == 3;
  if (!planar_index && !packed_index && !true_colour) return false;
  // Lines may be padded but not short, because the pixel loop indexes them unchecked: 10 pixels of
  // 1 bit need (10 + 7) / 8 = 2 bytes.
  if (bytes_per_line < (width * bits + 7) / 8) return false;
  if (!WithinPixelLimit(width, height)) return false;

  Palette palette;
  std::size_t data_end = bytes.size();
  if (bits == 8 && planes == 1) {
    const bool has_vga_palette = bytes.size() >= kHeaderSize + kVgaPaletteSize &&
                                 bytes[bytes.size() - kVgaPaletteSize] == 12;
    if (has_vga_palette) {
      // Keeps the palette from being read as pixel data.
      data_end -= kVgaPaletteSize;
      const std::uint8_t* p = bytes.data() + data_end + 1;
      for (int i = 0; i < 256; ++i) palette[i] = Bgr{p[3 * i + 2], p[3 * i + 1], p[3 * i]};
    } else {
      palette = GreyPalette();
    }
  } else if (bits == 1 && planes == 1) {
    palette[1] = Bgr{255, 255, 255};
  } else {
    // Sixteen entries are enough, as four planes or four bits give an index of at most 15. True
    // colour also passes here but never looks at the palette.
    for (int i = 0; i < 16; ++i)
      palette[i] = Bgr{h[16 + 3 * i + 2], h[16 + 3 * i + 1], h[16 + 3 * i]};
  }

  const std::span<const std::uint8_t> data = bytes.subspan(kHeaderSize, data_end - kHeaderSize);
  // Widened before multiplying, since 65535 x 4 x 65536 does not fit in 32 bits.
  const std::uint64_t total = std::uint64_t{static_cast<std::uint32_t>(bytes_per_line)} * planes *
                              static_cast<std::uint32_t>(height);
  // Refuse before allocating when the data cannot hold the picture; a two-byte run
  // gives at most 63 bytes.
  if ((encoding == 1 ? data.size() * 32 : data.size()) < total) return false;

  out.Reset(width, height);
  LineReader reader(data, encoding == 1);
  // Holds all planes of one row, plane p starting at p * bytes_per_line.
  std::vector<std::uint8_t> line(static_cast<std::size_t>(bytes_per_line) * planes);
  for (int y = 0; y < height; ++y) {
    if (!reader.Read(line)) return false;
    std::uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x, dst += 3) {
      if (true_colour) {
        dst[0] = line[2 * bytes_per_line + x];
        dst[1] = line[bytes_per_line + x];
        dst[2] = line[x];
        continue;
      }
      unsigned index = 0;
      // Each plane adds one index bit, plane 0 the lowest, with the leftmost pixel in the highest
      // bit. Pixel 10 is in byte 1, shifted by 5; bits 1, 0, 1 from planes 0 to 2 give index 5.
      if (planar_index) {
        for (int p = 0; p < planes; ++p)
          index |= ((line[p * bytes_per_line + x / 8] >> (7 - x % 8)) & 1u) << p;
      } else if (bits == 8) {
        index = line[x];
      } else {
        // The left pixel of a pair is the high half: 0x3A gives 3, then 10.
        index = x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
      }
      const Bgr& c = palette[index];
      dst[0] = c.b;
      dst[1] = c.g;
      dst[2] = c.r;
    }
  }
  return true;
}

}  // namespace

bool DecodePcx(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
