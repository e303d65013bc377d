#include "engine/imaging/text/mask_rotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zelu {
namespace {

// A mask whose every pixel is different: (x, y) holds x + 16 y in blue, and 255 minus
// that in green and red.
Bitmap Numbered(int width, int height) {
  Bitmap mask(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = mask.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x + 16 * y);
      p[1] = p[2] = static_cast<std::uint8_t>(255 - p[0]);
    }
  return mask;
}

std::uint8_t Blue(const Bitmap& b, int x, int y) { return b.row(y)[3 * x]; }

class MaskRotationSizes : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MaskRotationSizes, ZeroCopiesAndQuarterTurnsAreExact) {
  const auto [w, h] = GetParam();
  const Bitmap mask = Numbered(w, h);
  for (const double zero : {0.0, 360.0, -360.0}) {
    const Bitmap same = RotateMaskNearest(mask, zero);
    ASSERT_EQ(same.width(), w);
    ASSERT_EQ(same.height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(std::memcmp(same.row(y) + 3 * x, mask.row(y) + 3 * x, 3), 0) << x << "," << y;
  }
  // Counter-clockwise by 90: output (c, r) is source (w - 1 - r, c).
  const Bitmap left = RotateMaskNearest(mask, 90);
  ASSERT_EQ(left.width(), h);
  ASSERT_EQ(left.height(), w);
  for (int r = 0; r < w; ++r)
    for (int c = 0; c < h; ++c) ASSERT_EQ(Blue(left, c, r), Blue(mask, w - 1 - r, c));
  // Clockwise (-90, or 270): output (c, r) is source (r, h - 1 - c).
  for (const double clockwise : {-90.0, 270.0}) {
    const Bitmap right = RotateMaskNearest(mask, clockwise);
    ASSERT_EQ(right.width(), h);
    ASSERT_EQ(right.height(), w);
    for (int r = 0; r < w; ++r)
      for (int c = 0; c < h; ++c) ASSERT_EQ(Blue(right, c, r), Blue(mask, r, h - 1 - c));
  }
}

INSTANTIATE_TEST_SUITE_P(EvenAndOddSides, MaskRotationSizes,
                         ::testing::Values(std::pair{4, 6}, std::pair{5, 7}, std::pair{6, 3},
                                           std::pair{1, 1}, std::pair{9, 8}));

TEST(MaskRotation, AnyAngleSizeAndWhiteCorners) {
  const Bitmap mask = Numbered(40, 20);
  // a = 30 turns by t = -30 degrees: S = trunc(sin t x 65536), C = trunc(cos t x 65536).
  const double t = -30 * std::acos(-1.0) / 180;
  const std::int64_t s = static_cast<std::int64_t>(std::trunc(std::sin(t) * 65536));
  const std::int64_t c = static_cast<std::int64_t>(std::trunc(std::cos(t) * 65536));
  const Bitmap turned = RotateMaskNearest(mask, 30);
  EXPECT_EQ(turned.width(), (std::abs(c) * 40 + std::abs(s) * 20) >> 16);
  EXPECT_EQ(turned.height(), (std::abs(s) * 40 + std::abs(c) * 20) >> 16);
  // The corners lie outside the turned source and keep the white fill.
  for (const auto& [x, y] :
       {std::pair{0, 0}, std::pair{turned.width() - 1, 0}, std::pair{0, turned.height() - 1}})
    EXPECT_EQ(Blue(turned, x, y), 255) << x << "," << y;
  // The rightmost column has x = W' div 2 and the top row y = H' div 2, so the pixel with
  // x = y = 0 samples the source centre (w div 2, h div 2) counted from the bottom, which
  // is top-based row 20 - 1 - 10 = 9.
  const int centre_column = turned.width() - 1 - turned.width() / 2;
  EXPECT_EQ(Blue(turned, centre_column, turned.height() / 2), Blue(mask, 20, 9));
}

TEST(MaskRotation, HalfTurnIsUpsideDown) {
  for (const auto& [w, h] : {std::pair{40, 20}, std::pair{5, 7}}) {
    const Bitmap mask = Numbered(w, h);
    for (const double angle : {180.0, -180.0}) {
      const Bitmap half = RotateMaskNearest(mask, angle);
      ASSERT_EQ(half.width(), w);
      ASSERT_EQ(half.height(), h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(Blue(half, x, y), Blue(mask, w - 1 - x, h - 1 - y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace zelu
