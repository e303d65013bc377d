/*
 * Checks FlattenOntoWhite on one-row bitmaps: a 32-bit one is blended with white and becomes
 * 24-bit, a 24-bit one keeps its pixels.
 */
#include "engine/imaging/alpha_flatten.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(FlattenOntoWhite, BlendsEachColourWithWhiteByAlpha) {
  struct Case {
    std::uint8_t colour, alpha, expected;
  };
  // (c * a + 255 * (255 - a) + 127) / 255, worked by hand.
  const Case cases[] = {
      {10, 255, 10}, {10, 0, 255}, {0, 128, 127}, {200, 128, 227}, {255, 1, 255}, {0, 254, 1},
  };
  // One pixel per case. Colour 200 at alpha 128 gives (25600 + 32385 + 127) / 255, truncated to
  // 227.
  Bitmap bmp(static_cast<int>(std::size(cases)), 1, 32);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::uint8_t* p = bmp.row(0) + 4 * i;
    p[0] = p[1] = p[2] = cases[i].colour;
    p[3] = cases[i].alpha;
  }
  FlattenOntoWhite(bmp);
  // Must stop on another depth, as the loop below steps three bytes per pixel.
  ASSERT_EQ(bmp.bits_per_pixel(), 24);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(bmp.row(0)[3 * i + c], cases[i].expected) << "case " << i;
}

TEST(FlattenOntoWhite, LeavesA24BitBitmapAlone) {
  Bitmap bmp(1, 1);
  bmp.Fill(1, 2, 3);
  FlattenOntoWhite(bmp);
  EXPECT_EQ(bmp.row(0)[0], 1);
  EXPECT_EQ(bmp.row(0)[2], 3);
}

}  // namespace
}  // namespace zelu
