// Small pictures for the pixel routine tests, and a plain representation that the tests'
// reference arithmetic works on (one int per channel, no row padding).
#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu::testing {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<int> values;

  Image() = default;
  Image(int w, int h, int c) : width(w), height(h), channels(c), values(w * h * c, 0) {}
  int& at(int x, int y, int c) { return values[(y * width + x) * channels + c]; }
  int at(int x, int y, int c) const { return values[(y * width + x) * channels + c]; }
};

// A picture of uneven, repeatable values in every channel.
inline Bitmap PatternBitmap(int width, int height, int bits_per_pixel, std::uint32_t seed) {
  Bitmap bitmap(width, height, bits_per_pixel);
  std::uint32_t state = seed * 2654435761u + 12345u;
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width * bitmap.bytes_per_pixel(); ++i) {
      state = state * 1664525u + 1013904223u;
      bitmap.row(y)[i] = static_cast<std::uint8_t>(state >> 24);
    }
  return bitmap;
}

inline Bitmap UniformBitmap(int width, int height, std::uint8_t value) {
  Bitmap bitmap(width, height, 24);
  bitmap.Fill(value, value, value);
  return bitmap;
}

inline Image ToImage(const Bitmap& bitmap) {
  Image image(bitmap.width(), bitmap.height(), bitmap.bytes_per_pixel());
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      for (int c = 0; c < image.channels; ++c)
        image.at(x, y, c) = bitmap.row(y)[x * image.channels + c];
  return image;
}

// The blue, green and red channels of a 24- or 32-bit bitmap.
inline Image ColoursOf(const Bitmap& bitmap) {
  const Image all = ToImage(bitmap);
  Image colours(all.width, all.height, 3);
  for (int y = 0; y < all.height; ++y)
    for (int x = 0; x < all.width; ++x)
      for (int c = 0; c < 3; ++c) colours.at(x, y, c) = all.at(x, y, c);
  return colours;
}

inline Bitmap ToBitmap(const Image& image) {
  Bitmap bitmap(image.width, image.height, image.channels * 8);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < image.channels; ++c)
        bitmap.row(y)[x * image.channels + c] = static_cast<std::uint8_t>(image.at(x, y, c));
  return bitmap;
}

// Compares every pixel byte; reports the first mismatching pixel only.
inline ::testing::AssertionResult SamePixels(const Bitmap& actual, const Image& expected) {
  if (actual.width() != expected.width || actual.height() != expected.height ||
      actual.bytes_per_pixel() != expected.channels)
    return ::testing::AssertionFailure()
           << "got " << actual.width() << "x" << actual.height() << "x" << actual.bytes_per_pixel()
           << ", expected " << expected.width << "x" << expected.height << "x" << expected.channels;
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      for (int c = 0; c < expected.channels; ++c)
        if (actual.row(y)[x * expected.channels + c] != expected.at(x, y, c))
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") channel " << c << ": got "
                 << int{actual.row(y)[x * expected.channels + c]} << ", expected "
                 << expected.at(x, y, c);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SamePixels(const Bitmap& actual, const Bitmap& expected) {
  return SamePixels(actual, ToImage(expected));
}

// Nearest integer, a half going to the even neighbour, written independently of the
// engine's own rounding.
inline int Nearest(double v) {
  double whole = std::floor(v);
  const double rest = v - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<int>(whole);
}

}  // namespace zelu::testing
