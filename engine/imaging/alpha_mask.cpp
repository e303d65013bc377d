/*
 * Copies inverted alpha into a mask's red byte and writes such a mask back as alpha, converting
 * both bitmaps to the needed formats first.
 */
#include "engine/imaging/alpha_mask.h"

#include <cstdint>

#include "engine/imaging/resize_bilinear.h"

namespace zelu {

void ExtractAlphaMask(Bitmap& src32, Bitmap& mask) {
  src32.ConvertTo32();
  // A mask that already fits is reused, which keeps its blue and green bytes.
  if (mask.width() != src32.width() || mask.height() != src32.height() ||
      mask.bits_per_pixel() != 24)
    mask = Bitmap(src32.width(), src32.height(), 24);
  for (int y = 0; y < src32.height(); ++y) {
    const std::uint8_t* in = src32.row(y);
    std::uint8_t* out = mask.row(y);
    for (int x = 0; x < src32.width(); ++x, in += 4, out += 3)
      out[2] = static_cast<std::uint8_t>(255 - in[3]);
  }
}

void ApplyAlphaMask(Bitmap& dst32, Bitmap& mask, bool direct) {
  dst32.ConvertTo32();
  mask.ConvertTo24();
  ResizeBilinearInPlace(mask, dst32.width(), dst32.height());
  for (int y = 0; y < dst32.height(); ++y) {
    const std::uint8_t* in = mask.row(y);
    std::uint8_t* out = dst32.row(y);
    // With direct false this undoes ExtractAlphaMask: alpha 200 was stored as 55 and comes back as
    // 200.
    for (int x = 0; x < dst32.width(); ++x, in += 3, out += 4)
      out[3] = direct ? in[2] : static_cast<std::uint8_t>(255 - in[2]);
  }
}

}  // namespace zelu
