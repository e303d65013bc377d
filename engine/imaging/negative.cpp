/*
 * Inverts each row in place over three bytes per pixel, so running it twice restores the picture.
 */
#include "engine/imaging/negative.h"

#include <cstddef>
#include <cstdint>

namespace zelu {

void Negative(Bitmap& bitmap) {
  const std::size_t row_bytes = static_cast<std::size_t>(bitmap.width()) * 3;
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (std::size_t i = 0; i < row_bytes; ++i) p[i] = static_cast<std::uint8_t>(255 - p[i]);
  }
}

}  // namespace zelu
