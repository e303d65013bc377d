// A built stamp laid onto a bitmap without a run: placed by the anchor table with the
// offsets scaled, at the size it was built at.
#include "engine/operations/watermark/draw_watermark.h"

#include <gtest/gtest.h>

#include <array>

#include "pixel_fixtures.h"
#include "watermark_pictures.h"

namespace zelu {
namespace {

using testing::Bgra;

TEST(DrawWatermark, PlacedByTheAnchorTableWithScaledOffsets) {
  // An opaque red 4 x 4 stamp over grey 100 in the normal mode: blue and green become
  // (255 x 0 + 100) >> 8 = 0, red (255 x 255 + 100) >> 8 = 254.
  const struct {
    StampAttributes attributes;
    double scale;
    int left, top;
  } cases[] = {
      {{100, 8, 5, 3}, 2.0, 60 - 4 - 10, 40 - 4 - 6},
      {{100, 0, 5, 3}, 0.5, 2, 2},  // 2.5 and 1.5 to the even neighbour
      {{100, 4, 9, 9}, 1.0, 28, 18},
      {{100, 0, -2, 38}, 1.0, -2, 38},  // partly outside: clipped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.attributes.position << " at " << c.scale);
    BuiltStamp built;
    built.stamp = testing::PictureOf32(4, 4, [](int, int) { return Bgra{0, 0, 255, 255}; });
    Bitmap picture = testing::UniformBitmap(60, 40, 100);
    DrawWatermark(picture, built, c.attributes, StampEffects{}, c.scale);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool covered = x >= c.left && x < c.left + 4 && y >= c.top && y < c.top + 4;
        const Bgra expected = covered ? Bgra{0, 0, 254, 255} : Bgra{100, 100, 100, 255};
        ASSERT_EQ(testing::PixelOf(picture, x, y), expected) << x << "," << y;
      }
  }
}

TEST(DrawWatermark, NoStampDrawsNothing) {
  BuiltStamp built;
  Bitmap picture = testing::UniformBitmap(10, 10, 100);
  DrawWatermark(picture, built, {}, StampEffects{}, 1.0);
  EXPECT_TRUE(testing::SamePixels(picture, testing::UniformBitmap(10, 10, 100)));
}

}  // namespace
}  // namespace zelu
