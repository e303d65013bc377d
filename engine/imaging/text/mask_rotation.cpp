/*
 * Turns a text mask by visiting the output pixels and mapping each one back into the source with
 * the opposite rotation, so the result has no holes. Angle, output size and start points are
 * settled first, then the sampling runs on 64-bit integers. Output pixels whose source position
 * falls outside the mask keep the white fill.
 */
#include "engine/imaging/text/mask_rotation.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "engine/core/pixel_limit.h"
#include "engine/core/translate.h"

namespace zelu {

Bitmap RotateMaskNearest(const Bitmap& mask, double angle) {
  double a = angle;
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  const double t = -a * std::numbers::pi / 180;
  const std::int64_t s = static_cast<std::int64_t>(std::trunc(std::sin(t) * 65536));
  const std::int64_t c = static_cast<std::int64_t>(std::trunc(std::cos(t) * 65536));

  const std::int64_t w = mask.width();
  const std::int64_t h = mask.height();
  const std::int64_t out_width = (std::abs(c) * w + std::abs(s) * h) >> 16;
  const std::int64_t out_height = (std::abs(s) * w + std::abs(c) * h) >> 16;
  if (!WithinPixelLimit(out_width, out_height))
    throw std::length_error(Tr("turned text mask too large"));
  Bitmap out(static_cast<int>(out_width), static_cast<int>(out_height), 24);
  out.Fill(255, 255, 255);
  if (mask.empty() || out.empty()) return out;

  // The start points make an angle of 0 an exact copy.
  std::int64_t right_x = out_width / 2;
  // With an even size the centre lies between two pixels, so these angles start one lower. For
  // width 4 at angle 0, right_x is 1, left_x is -2 and sx runs from 0 to 3.
  if ((a == 0 || a == -90) && out_width % 2 == 0) --right_x;
  std::int64_t top_y = out_height / 2;
  if ((a == 0 || a == 90) && out_height % 2 == 0) --top_y;
  const std::int64_t cx = w / 2;
  const std::int64_t cy = h / 2;
  const std::int64_t left_x = right_x - (out_width - 1);
  const int bpp = mask.bytes_per_pixel();

  // Source rows are counted from the bottom row upward.
  for (std::int64_t row = 0; row < out_height; ++row) {
    const std::int64_t y = top_y - row;
    std::uint8_t* o = out.row(static_cast<int>(row));
    for (std::int64_t column = 0, x = left_x; column < out_width; ++column, ++x, o += 3) {
      // The shift rounds toward minus infinity, so a position just outside the left or bottom edge
      // becomes -1 and is rejected instead of landing on 0.
      const std::int64_t sy = ((x * s + y * c) >> 16) + cy;
      const std::int64_t sx = ((x * c - y * s) >> 16) + cx;
      if (sy < 0 || sy >= h || sx < 0 || sx >= w) continue;
      const std::uint8_t* p = mask.row(static_cast<int>(h - 1 - sy)) + sx * bpp;
      o[0] = p[0];
      o[1] = p[1];
      o[2] = p[2];
    }
  }
  return out;
}

}  // namespace zelu
