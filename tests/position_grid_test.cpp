// The nine anchor positions, and the stamp placed by them with scaled offsets.
#include "operations/placement/position_grid.h"

#include <gtest/gtest.h>

#include <climits>

#include "operations/watermark/place_stamp.h"

namespace zelu {
namespace {

// Codes run row by row, so code / 3 is the row and code % 3 the column. Offsets push inward from
// the near edge and are ignored on a centred axis: code 8 gives 100 - 20 - 7 = 73, code 4 gives
// (100 - 20) / 2 = 40. Codes outside 0..8 act as 8.
TEST(PositionGrid, EveryCodeAnchorsItsCell) {
  // Target 100 x 60, block 20 x 10, offsets 7 and 3.
  const struct {
    int code;
    GridCorner corner;
  } cases[] = {
      {0, {7, 3}},  {1, {40, 3}},  {2, {73, 3}},  {3, {7, 25}},  {4, {40, 25}},  {5, {73, 25}},
      {6, {7, 47}}, {7, {40, 47}}, {8, {73, 47}}, {9, {73, 47}}, {-1, {73, 47}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CornerInGrid(100, 60, 20, 10, c.code, 7, 3), c.corner) << "code " << c.code;
}

TEST(PositionGrid, CentringTruncatesTowardZeroAndLargeValuesAreHeld) {
  // (10 - 15) div 2 = -2, (9 - 4) div 2 = 2.
  EXPECT_EQ(CornerInGrid(10, 9, 15, 4, 4, 0, 0), (GridCorner{-2, 2}));
  // Code 8 subtracts the offsets, so x is 8 + 2^40 and y is 8 - 2^40; both leave the int range and
  // must be clamped, not wrapped.
  EXPECT_EQ(CornerInGrid(10, 10, 2, 2, 8, -(std::int64_t{1} << 40), std::int64_t{1} << 40),
            (GridCorner{INT_MAX, INT_MIN}));
}

// Only the offsets are multiplied by the scale: 10 and 20 at 2.0 become 20 and 40, while the stamp
// still counts as 30 x 20.
TEST(PlaceStamp, OffsetsScaleAndTheStampKeepsItsSize) {
  const Bitmap target(200, 100, 24);
  const Bitmap stamp(30, 20, 32);
  const struct {
    StampAttributes attributes;
    double scale;
    GridCorner corner;
  } cases[] = {
      {{100, 8, 10, 20}, 2.0, {200 - 30 - 20, 100 - 20 - 40}},
      {{100, 0, 5, 3}, 1.5, {8, 4}},  // 7.5 and 4.5 to the even neighbour
      {{100, 4, 50, 50}, 3.0, {85, 40}},
      {{100, 6, -4, 0}, 0.5, {-2, 80}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceStamp(target, stamp, c.attributes, c.scale), c.corner)
        << "code " << c.attributes.position << " scale " << c.scale;
}

}  // namespace
}  // namespace zelu
