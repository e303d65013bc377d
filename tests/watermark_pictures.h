// Pictures and reference arithmetic for the watermark tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/bitmap.h"
#include "pixel_fixtures.h"

namespace zelu::testing {

using Bgra = std::array<int, 4>;  // blue, green, red, alpha

inline Bitmap PictureOf32(int width, int height, const std::function<Bgra(int, int)>& colour) {
  Bitmap bitmap(width, height, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Bgra c = colour(x, y);
      for (int i = 0; i < 4; ++i) bitmap.row(y)[4 * x + i] = static_cast<std::uint8_t>(c[i]);
    }
  return bitmap;
}

inline Bgra PixelOf(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + bitmap.bytes_per_pixel() * x;
  return {p[0], p[1], p[2], bitmap.bytes_per_pixel() == 4 ? p[3] : 255};
}

inline int AlphaAt(const Bitmap& bitmap, int x, int y) { return bitmap.row(y)[4 * x + 3]; }

// The shadow mask as stated: 3/5 of the stamp's alpha inside a 4-pixel border of 0, then
// in-place four-corner averaging at distances 2 and 1. One value per pixel.
inline Image ShadowMaskReference(const Bitmap& stamp32) {
  Image mask(stamp32.width() + 8, stamp32.height() + 8, 1);
  for (int y = 0; y < stamp32.height(); ++y)
    for (int x = 0; x < stamp32.width(); ++x)
      mask.at(x + 4, y + 4, 0) = AlphaAt(stamp32, x, y) * 3 / 5;
  for (int r = 2; r >= 1; --r)
    for (int y = 0; y < mask.height; ++y)
      for (int x = 0; x < mask.width; ++x) {
        const int top = std::max(y - r, 0), bottom = std::min(y + r, mask.height - 1);
        const int left = std::max(x - r, 0), right = std::min(x + r, mask.width - 1);
        mask.at(x, y, 0) = (mask.at(left, top, 0) + mask.at(right, top, 0) +
                            mask.at(left, bottom, 0) + mask.at(right, bottom, 0)) >>
                           2;
      }
  return mask;
}

// Lays a shadow of strength mask(x, y) - u (not below 0) in colour (blue, green, red)
// over picture with the mask's top-left at (left, top).
inline void ShadeReference(Image& picture, const Image& mask, int left, int top, int u,
                           std::array<int, 3> colour) {
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      const int px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      const int h = std::max(0, mask.at(x, y, 0) - u);
      for (int c = 0; c < 3; ++c)
        picture.at(px, py, c) = (picture.at(px, py, c) * (256 - h) + colour[c] * h) >> 8;
    }
}

}  // namespace zelu::testing
