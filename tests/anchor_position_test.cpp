// The nine anchor cells shared by add text and watermark.
#include "engine/imaging/anchor_position.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(AnchoredBlockPosition, TheNinePositionsWithScaledOffsets) {
  // Target 800 x 600, block 100 x 40 designed on a sample half as wide (scale 2): the
  // block counts 200 x 80, offsets 10 and 20 count 20 and 40.
  const int W = 800, H = 600, w = 200, h = 80, X = 20, Y = 40;
  const struct {
    int code;
    BlockPosition expected;
  } cases[] = {
      {0, {X, Y}},
      {1, {(W - w) / 2, Y}},
      {2, {W - w - X, Y}},
      {3, {X, (H - h) / 2}},
      {4, {(W - w) / 2, (H - h) / 2}},
      {5, {W - w - X, (H - h) / 2}},
      {6, {X, H - h - Y}},
      {7, {(W - w) / 2, H - h - Y}},
      {8, {W - w - X, H - h - Y}},
      {9, {W - w - X, H - h - Y}},
      {-1, {W - w - X, H - h - Y}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AnchoredBlockPosition(W, H, 100, 40, c.code, 2.0, 10, 20), c.expected) << c.code;
}

TEST(AnchoredBlockPosition, NearestProductsAndTruncatedHalves) {
  // Scale 0.5: 25 x 0.5 = 12.5 goes to 12, 15 x 0.5 = 7.5 to 8; offsets 5 -> 2, 7 -> 4.
  EXPECT_EQ(AnchoredBlockPosition(100, 50, 25, 15, 8, 0.5, 5, 7),
            (BlockPosition{100 - 12 - 2, 50 - 8 - 4}));
  // Centring a block wider than the target: (10 - 15) div 2 truncates toward zero to -2.
  EXPECT_EQ(AnchoredBlockPosition(10, 10, 15, 15, 4, 1.0, 3, 3), (BlockPosition{-2, -2}));
  // Negative offsets move the block outward.
  EXPECT_EQ(AnchoredBlockPosition(100, 100, 10, 10, 0, 1.0, -5, -6), (BlockPosition{-5, -6}));
}

}  // namespace
}  // namespace zelu
