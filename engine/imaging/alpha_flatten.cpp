/*
 * Blends 32-bit pixels with white in place, then drops the alpha byte.
 */
#include "engine/imaging/alpha_flatten.h"

namespace zelu {

void FlattenOntoWhite(Bitmap& bitmap) {
  if (bitmap.bits_per_pixel() == 24) return;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 4) {
      const int a = p[3];
      // Adding 127 rounds to nearest: colour 100 at alpha 128 gives 45312 / 255 = 177.
      for (int c = 0; c < 3; ++c)
        p[c] = static_cast<std::uint8_t>((p[c] * a + 255 * (255 - a) + 127) / 255);
      p[3] = 255;
    }
  }
  bitmap.ConvertTo24();
}

}  // namespace zelu
