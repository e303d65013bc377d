// Small pictures for the filter tests, built pixel by pixel, and a whole-picture compare
// that names the first differing pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>

#include "core/bitmap.h"

namespace zelu::test {

struct Bgr {
  int blue = 0;
  int green = 0;
  int red = 0;
  bool operator==(const Bgr&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Bgr& c) {
  return out << "(b " << c.blue << ", g " << c.green << ", r " << c.red << ")";
}

inline Bgr Grey(int value) { return {value, value, value}; }

inline Bgr PixelAt(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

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
  std::uint32_t state = seed * 2654435761u + 1u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return low + static_cast<int>((state >> 8) % static_cast<std::uint32_t>(high - low + 1));
  };
  return PictureOf(width, height, [&](int, int) {
    const int blue = next();
    const int green = next();
    return Bgr{blue, green, next()};
  });
}

inline ::testing::AssertionResult SamePicture(const Bitmap& actual, const Bitmap& expected) {
  if (actual.width() != expected.width() || actual.height() != expected.height())
    return ::testing::AssertionFailure()
           << "size " << actual.width() << "x" << actual.height() << ", expected "
           << expected.width() << "x" << expected.height();
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (PixelAt(actual, x, y) != PixelAt(expected, x, y))
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << PixelAt(actual, x, y) << ", expected "
               << PixelAt(expected, x, y);
  return ::testing::AssertionSuccess();
}

}  // namespace zelu::test
