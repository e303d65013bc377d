/*
 * Copies rows of 3- or 4-byte pixels between buffers of different strides, exchanging each pixel's
 * first and third byte.
 */
#include "engine/formats/rgb_rows.h"

namespace zelu {

void CopySwappingRedBlue(const std::uint8_t* from, std::ptrdiff_t from_stride, std::uint8_t* to,
                         std::ptrdiff_t to_stride, int width, int height, int channels) {
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* source = from + y * from_stride;
    std::uint8_t* target = to + y * to_stride;
    for (int x = 0; x < width; ++x, source += channels, target += channels) {
      // In place this would lose a byte: target[0] is written before source[0] is read.
      target[0] = source[2];
      target[1] = source[1];
      target[2] = source[0];
      if (channels == 4) target[3] = source[3];
    }
  }
}

}  // namespace zelu
