/*
 * Decodes a Targa image held in memory into a bitmap. Decode reads the header, settles the pixel
 * kind, fills the colour map if the pixels use one, and refuses data too short for the picture
 * before allocating. One loop then draws pixels from PixelStream, which hides whether they are
 * run-length encoded, turns each into a Bgra and places it by the descriptor's row and column
 * directions. The stream hands out pointers into the input and copies nothing. DecodeTarga clears
 * the bitmap on failure.
 */
#include "engine/formats/targa_codec.h"

#include <array>

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::size_t kHeaderSize = 18;

enum class Kind { kColourMapped, kTrueColour, kGrey };

struct Bgra {
  std::uint8_t b = 0, g = 0, r = 0, a = 255;
};

// One colour of `bits` bits per pixel (15, 16, 24 or 32) as stored in the file.
Bgra ColourOf(const std::uint8_t* p, int bits) {
  // Five bits per channel with blue lowest: 0x7C00 has red 31 and the others 0. The top bit is
  // ignored, so these colours are opaque.
  if (bits <= 16) {
    const std::uint16_t v = LoadLe16(p);
    return Bgra{ScaleSample(v & 31, 31), ScaleSample(v >> 5 & 31, 31),
                ScaleSample(v >> 10 & 31, 31), 255};
  }
  return Bgra{p[0], p[1], p[2], bits == 32 ? p[3] : std::uint8_t{255}};
}

bool IsColourDepth(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// The file's pixels in file order, through the run-length packets when there are any.
// Packets may run across rows.
class PixelStream {
 public:
  PixelStream(std::span<const std::uint8_t> data, int pixel_bytes, bool run_length)
      : data_(data), pixel_bytes_(pixel_bytes), run_length_(run_length) {}

  // The next pixel's bytes, or nullptr when the data has run out.
  const std::uint8_t* Next() {
    if (run_length_ && left_in_packet_ == 0) {
      if (pos_ >= data_.size()) return nullptr;
      const std::uint8_t packet = data_[pos_++];
      // The low 7 bits hold the count less one: 0x83 stands for 4 pixels, all alike because the
      // top bit is set.
      left_in_packet_ = (packet & 0x7F) + 1;
      repeat_ = (packet & 0x80) != 0;
      // The repeated pixel is stored once and read when its packet opens. If the data ends here,
      // repeated_ is null and Next returns that, which stops the decoding.
      if (repeat_) repeated_ = Take();
    }
    if (!run_length_) return Take();
    --left_in_packet_;
    return repeat_ ? repeated_ : Take();
  }

 private:
  const std::uint8_t* Take() {
    if (!RangeFits(data_.size(), pos_, pixel_bytes_)) return nullptr;
    const std::uint8_t* p = data_.data() + pos_;
    pos_ += pixel_bytes_;
    return p;
  }

  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  int pixel_bytes_;
  bool run_length_;
  int left_in_packet_ = 0;
  bool repeat_ = false;
  const std::uint8_t* repeated_ = nullptr;
};

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kHeaderSize) return false;
  const std::uint8_t* h = bytes.data();
  const int id_length = h[0];
  const int map_type = h[1];
  const int image_type = h[2];
  const int map_first = LoadLe16(h + 3);
  const int map_length = LoadLe16(h + 5);
  const int map_bits = h[7];
  const int width = LoadLe16(h + 12);
  const int height = LoadLe16(h + 14);
  const int depth = h[16];
  const int descriptor = h[17];

  // Bit 8 marks run-length encoding, so types 1 to 3 and 9 to 11 pass. Higher bits stay in the
  // masked value and fail the test.
  if ((image_type & ~8) < 1 || (image_type & ~8) > 3 || map_type > 1) return false;
  Kind kind;
  switch (image_type & 7) {
    case 1:
      kind = Kind::kColourMapped;
      if (map_type != 1 || depth != 8 || !IsColourDepth(map_bits)) return false;
      break;
    case 2:
      kind = Kind::kTrueColour;
      if (!IsColourDepth(depth)) return false;
      break;
    case 3:
      kind = Kind::kGrey;
      if (depth != 8) return false;
      break;
    default:
      return false;
  }
  const bool run_length = (image_type & 8) != 0;
  if (!WithinPixelLimit(width, height)) return false;

  const std::size_t map_offset = kHeaderSize + id_length;
  // Entry sizes round up to whole bytes, so 15 bits take 2. A map in a true-colour or grey file
  // goes unused, but its bytes must still be skipped to reach the pixels.
  const std::size_t map_bytes = map_type == 1 ? map_length * ((map_bits + 7) / 8) : 0;
  if (!RangeFits(bytes.size(), map_offset, map_bytes)) return false;
  std::array<Bgra, 256> map{};
  // Entries the file does not supply stay opaque black, so every index byte has a colour and the
  // lookup needs no range check.
  map.fill(Bgra{0, 0, 0, 255});
  if (kind == Kind::kColourMapped) {
    // With map_first 250 and map_length 20, entries 250 to 255 are filled and the other 14
    // ignored.
    for (int i = 0; i < map_length && map_first + i < 256; ++i)
      map[map_first + i] = ColourOf(bytes.data() + map_offset + i * ((map_bits + 7) / 8), map_bits);
  }

  const std::span<const std::uint8_t> data = bytes.subspan(map_offset + map_bytes);
  const int pixel_bytes = (depth + 7) / 8;
  const std::uint64_t pixels = std::uint64_t{static_cast<std::uint32_t>(width)} * height;
  // Refuse before allocating when the data cannot hold the picture: a raw pixel takes
  // pixel_bytes, a packet of at most 128 pixels at least pixel_bytes + 1.
  const std::uint64_t least_data =
      run_length ? (pixels + 127) / 128 * (pixel_bytes + 1) : pixels * pixel_bytes;
  // For 1000 pixels of 3 bytes, raw data needs 3000 bytes and encoded data at least 8 packets of
  // 4, so 32. Encoded data can pass this and still run out, hence the null check in the loop.
  if (data.size() < least_data) return false;

  const int source_bits = kind == Kind::kColourMapped ? map_bits : depth;
  // The descriptor's low four bits give the number of alpha bits. When they are zero, the fourth
  // byte of a 32-bit colour is not taken as alpha.
  const bool alpha = kind != Kind::kGrey && source_bits == 32 && (descriptor & 0x0F) != 0;
  const bool right_to_left = (descriptor & 0x10) != 0;
  const bool top_down = (descriptor & 0x20) != 0;
  out.Reset(width, height, alpha ? 32 : 24);
  const int out_bytes = out.bytes_per_pixel();

  PixelStream stream(data, pixel_bytes, run_length);
  for (int file_row = 0; file_row < height; ++file_row) {
    std::uint8_t* row = out.row(top_down ? file_row : height - 1 - file_row);
    for (int i = 0; i < width; ++i) {
      const std::uint8_t* p = stream.Next();
      if (p == nullptr) return false;
      Bgra c;
      switch (kind) {
        case Kind::kColourMapped:
          c = map[p[0]];
          break;
        case Kind::kTrueColour:
          c = ColourOf(p, depth);
          break;
        case Kind::kGrey:
          c = Bgra{p[0], p[0], p[0], 255};
          break;
      }
      // For right-to-left files, i = 0 lands in the last column.
      std::uint8_t* dst = row + out_bytes * (right_to_left ? width - 1 - i : i);
      dst[0] = c.b;
      dst[1] = c.g;
      dst[2] = c.r;
      if (alpha) dst[3] = c.a;
    }
  }
  DropUnusedAlpha(out);
  return true;
}

}  // namespace

bool DecodeTarga(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
