/*
 * Turns an 8-bit palette picture into 24-bit BGR rows. The header is checked, the palette is
 * scaled up from 6-bit samples, and each pixel byte is looked up in it. DecodeCel wraps Decode so
 * that a failure at any step ends with an empty bitmap.
 */
#include "engine/formats/cel_codec.h"

#include "engine/core/pixel_limit.h"
#include "engine/formats/byte_access.h"
#include "engine/formats/pixel_convert.h"

namespace zelu {

namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kPaletteSize = 768;  // 256 RGB triples, 6 bits per sample
constexpr std::uint16_t kMagic = 0x9119;

bool Decode(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (bytes.size() < kHeaderSize + kPaletteSize) return false;
  const std::uint8_t* h = bytes.data();
  const int width = LoadLe16(h + 2);
  const int height = LoadLe16(h + 4);
  const int depth = h[10];
  const int compression = h[11];
  if (LoadLe16(h) != kMagic || depth != 8 || compression != 0) return false;
  if (!WithinPixelLimit(width, height)) return false;
  const std::size_t pixels_at = kHeaderSize + kPaletteSize;
  // Checked before Reset, so a header that claims more pixels than the data holds costs no
  // allocation. The product is taken in 64 bits.
  if (!RangeFits(bytes.size(), pixels_at,
                 std::uint64_t{static_cast<std::uint32_t>(width)} * height))
    return false;

  Palette palette;
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* p = h + kHeaderSize + 3 * i;
    // The file stores red first and Bgr takes blue first, hence the reversed indexes.
    palette[i] = Bgr{ScaleSample(p[2], 63), ScaleSample(p[1], 63), ScaleSample(p[0], 63)};
  }
  out.Reset(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* src = h + pixels_at + static_cast<std::size_t>(width) * y;
    std::uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x, dst += 3) {
      const Bgr& c = palette[src[x]];
      dst[0] = c.b;
      dst[1] = c.g;
      dst[2] = c.r;
    }
  }
  return true;
}

}  // namespace

bool DecodeCel(std::span<const std::uint8_t> bytes, Bitmap& out) {
  if (Decode(bytes, out)) return true;
  out.Clear();
  return false;
}

}  // namespace zelu
