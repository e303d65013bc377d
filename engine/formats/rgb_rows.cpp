#include "formats/rgb_rows.h"

namespace zelu {

void CopyRgbRows(const std::uint8_t* rows, std::ptrdiff_t stride, int channels, Bitmap& out) {
  const int width = out.width();
  for (int y = 0; y < out.height(); ++y) {
    const std::uint8_t* from = rows + y * stride;
    std::uint8_t* to = out.row(y);
    for (int x = 0; x < width; ++x, from += channels, to += channels) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      if (channels == 4) to[3] = from[3];
    }
  }
}

}  // namespace zelu
