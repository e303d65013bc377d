// The stamp placed by the nine anchor positions: offsets scaled, the stamp's own size.
#include "engine/operations/watermark/place_stamp.h"

#include <gtest/gtest.h>

#include <climits>

namespace zelu {
namespace {

TEST(PlaceStamp, OffsetsScaleAndTheStampKeepsItsSize) {
  const Bitmap target(200, 100, 24);
  const Bitmap stamp(30, 20, 32);
  const struct {
    StampAttributes attributes;
    double scale;
    BlockPosition corner;
  } cases[] = {
      {{100, 8, 10, 20}, 2.0, {200 - 30 - 20, 100 - 20 - 40}},
      {{100, 0, 5, 3}, 1.5, {8, 4}},  // 7.5 and 4.5 to the even neighbour
      {{100, 1, 7, 3}, 3.0, {85, 9}},
      {{100, 4, 50, 50}, 3.0, {85, 40}},
      {{100, 6, -4, 0}, 0.5, {-2, 80}},
      {{100, 0, INT_MAX, INT_MIN}, 2.0, {INT_MAX, INT_MIN}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceStamp(target, stamp, c.attributes, c.scale), c.corner)
        << "code " << c.attributes.position << " scale " << c.scale;
}

}  // namespace
}  // namespace zelu
