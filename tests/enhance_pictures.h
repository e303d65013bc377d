// Small pictures for the filter tests, built pixel by pixel from a colour rule.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "engine/core/bitmap.h"
#include "pixel_fixtures.h"

namespace zelu::test {

// Blue comes first, as in the pixel bytes. The fields are ints so that filter arithmetic can pass
// 0..255 before it is limited.
struct Bgr {
  int blue = 0;
  int green = 0;
  int red = 0;
  bool operator==(const Bgr&) const = default;
};

// Lets failed comparisons, and case names built with PrintToString, show the colour.
inline std::ostream& operator<<(std::ostream& out, const Bgr& c) {
  return out << "(b " << c.blue << ", g " << c.green << ", r " << c.red << ")";
}

inline Bgr Grey(int value) { return {value, value, value}; }

// Expects 24 bits per pixel and coordinates inside the picture; neither is checked.
inline Bgr PixelAt(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// Values outside 0..255 wrap round in the cast, 256 to 0, so callers must limit them first.
inline void SetPixel(Bitmap& bitmap, int x, int y, Bgr c) {
  std::uint8_t* p = bitmap.row(y) + 3 * x;
  p[0] = static_cast<std::uint8_t>(c.blue);
  p[1] = static_cast<std::uint8_t>(c.green);
  p[2] = static_cast<std::uint8_t>(c.red);
}

using ColourRule = std::function<Bgr(int x, int y)>;

inline Bitmap PictureOf(int width, int height, const ColourRule& colour) {
  Bitmap bitmap(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(bitmap, x, y, colour(x, y));
  return bitmap;
}

// Repeatable uneven channel values in low..high.
inline Bitmap NoisePicture(int width, int height, std::uint32_t seed, int low = 0, int high = 255) {
  // Each byte is then scaled into the range: for 70..180, 255 gives 70 + 255 x 111 / 256 = 180.
  // Row padding is not touched.
  Bitmap bitmap = testing::PatternBitmap(width, height, 24, seed);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < 3 * width; ++i)
      bitmap.row(y)[i] = static_cast<std::uint8_t>(low + bitmap.row(y)[i] * (high - low + 1) / 256);
  return bitmap;
}

}  // namespace zelu::test
