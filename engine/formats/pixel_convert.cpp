/*
 * Supplies an identity grey table and drops an alpha channel that tells nothing apart, which has
 * to run after the pixels are filled in.
 */
#include "engine/formats/pixel_convert.h"

namespace zelu {

Palette GreyPalette() {
  Palette grey;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    grey[i] = Bgr{v, v, v};
  }
  return grey;
}

void DropUnusedAlpha(Bitmap& bitmap) {
  if (bitmap.bits_per_pixel() != 32) return;
  bool all_opaque = true;
  bool all_clear = true;
  // Scanning ends after the row that rules out both cases.
  for (int y = 0; y < bitmap.height() && (all_opaque || all_clear); ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      all_opaque = all_opaque && p[4 * x + 3] == 255;
      all_clear = all_clear && p[4 * x + 3] == 0;
    }
  }
  if (all_opaque || all_clear) bitmap.ConvertTo24();
}

}  // namespace zelu
