// Laying the stamp and its shadow over a picture: weighting by alpha and transparency,
// the blend modes, clipping, and the shadow's place, strength and colour.
#include <gtest/gtest.h>

#include "blend_reference.h"
#include "engine/core/rounding.h"
#include "engine/operations/watermark/blend_stamp.h"
#include "watermark_pictures.h"

namespace zelu {
namespace {

using testing::Bgra;
using testing::Image;
using testing::PictureOf32;
using testing::ToImage;
using testing::WeightedBlend;

Bitmap PicturePattern(int width, int height) {
  return testing::PatternBitmap(width, height, 24, 7);
}

// Uneven colours; alpha 0, 255 and values between.
Bitmap StampPattern() {
  // The two middle columns step through alpha 30, 120 and 210 by row, so one stamp holds both
  // pixels that a transparency of 76 wipes out and pixels that it only weakens.
  return PictureOf32(4, 3, [](int x, int y) {
    return Bgra{17 + 60 * x, 250 - 70 * y, 40 * x + 50 * y,
                x == 0   ? 0
                : x == 3 ? 255
                         : 90 * y + 30};
  });
}

// The stamp laid over picture at (left, top) with u taken off every alpha.
Image StampReference(const Bitmap& picture, const Bitmap& stamp, int left, int top, int u,
                     int mode) {
  Image expected = ToImage(picture);
  for (int y = 0; y < stamp.height(); ++y)
    for (int x = 0; x < stamp.width(); ++x) {
      const int px = left + x, py = top + y;
      // Stamp pixels off the picture are dropped, not moved: at left = -2 stamp columns 0 and 1
      // fall away and column 2 lands on picture column 0.
      if (px < 0 || py < 0 || px >= expected.width || py >= expected.height) continue;
      const Bgra s = testing::PixelOf(stamp, x, y);
      // An alpha below u is held at 0: 30 less 76 gives weight 0, while 120 gives 44.
      const int w = std::max(0, s[3] - u);
      for (int c = 0; c < 3; ++c)
        expected.at(px, py, c) = WeightedBlend(mode, c, expected.at(px, py, c), s[c], w);
    }
  return expected;
}

TEST(BlendStamp, EveryModeWeightsTheBlendByAlphaLessTransparency) {
  // The first row sets 60 with the switch off, so u stays 0; a blend that overlooked the switch
  // would take off 153 and fail.
  const struct {
    bool transparency_on;
    int transparency;
    int u;
  } weights[] = {{false, 60, 0}, {true, 30, 76}, {true, 0, 0}};  // 76.5 -> 76
  for (int mode = 0; mode < 25; ++mode)
    for (const auto& weight : weights) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " u " << weight.u);
      Bitmap picture = PicturePattern(8, 6);
      // Worked out before the call, because BlendStamp draws into picture itself.
      const Image expected = StampReference(picture, StampPattern(), 2, 1, weight.u, mode);
      BuiltStamp built{StampPattern(), {}};
      StampEffects effects;
      effects.mode = mode;
      effects.transparency_on = weight.transparency_on;
      effects.transparency = weight.transparency;
      BlendStamp(picture, built, 1.0, 2, 1, effects);
      ASSERT_TRUE(testing::SamePixels(picture, expected));
    }
}

TEST(BlendStamp, RedModeChangesOnlyRed) {
  Bitmap picture(6, 4, 24);
  picture.Fill(10, 20, 30);
  BuiltStamp built{PictureOf32(6, 4, [](int, int) { return Bgra{200, 150, 100, 255}; }), {}};
  StampEffects effects;
  // An opaque pixel weighs 255 of 256, so one part of the picture remains and red ends at 99, not
  // at the stamp's 100.
  effects.mode = 22;
  BlendStamp(picture, built, 1.0, 0, 0, effects);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      // Red: (255 * 100 + 30 * 1) >> 8 = 99.
      ASSERT_EQ(testing::PixelOf(picture, x, y), (Bgra{10, 20, 99, 255})) << x << "," << y;
}

TEST(BlendStamp, StampPartlyOutsideIsClippedAndWhollyOutsideDrawsNothing) {
  // The first two places leave a 2 x 2 overlap in a corner of the 8 x 6 picture. The other four
  // set the 4 x 3 stamp flush against an edge from outside, as in -4 + 4 = 0, where a bound wrong
  // by one would draw a row or column.
  const struct { int x, y; } places[] = {{-2, -1}, {6, 4}, {-4, 0}, {8, 2}, {0, -3}, {3, 6}};
  for (const auto& place : places) {
    SCOPED_TRACE(::testing::Message() << place.x << "," << place.y);
    Bitmap picture = PicturePattern(8, 6);
    const Image expected = StampReference(picture, StampPattern(), place.x, place.y, 0, 0);
    BuiltStamp built{StampPattern(), {}};
    StampEffects effects;
    BlendStamp(picture, built, 1.0, place.x, place.y, effects);
    ASSERT_TRUE(testing::SamePixels(picture, expected));
  }

  // A stamp wholly outside takes its shadow with it, even where the shadow would fall in.
  Bitmap picture = PicturePattern(8, 6);
  const Image unchanged = ToImage(picture);
  // The mask is the stamp with a border of 4 pixels on each side: 4 + 8 by 3 + 8.
  BuiltStamp built{StampPattern(), testing::UniformBitmap(12, 11, 153)};
  StampEffects effects;
  effects.shadow_on = true;
  // The mask would start at -4 + (10 - 4) = 2 across and 0 + (4 - 4) = 0 down, inside the picture,
  // so a shadow drawn on its own account would show.
  effects.shadow_x = 10;
  effects.shadow_y = 4;
  BlendStamp(picture, built, 1.0, -4, 0, effects);
  EXPECT_TRUE(testing::SamePixels(picture, unchanged));
}

// A clear stamp over white with a flat shadow mask of the given strength, so that only
// the shadow shows.
struct ShadowCase {
  double scale;
  int shadow_x, shadow_y;
  int transparency;  // 0: off
  int mask_value;
  int expected_left, expected_top;  // of the mask, with the stamp at (20, 20)
};

TEST(BlendStamp, ShadowLiesAtTheScaledOffsetLessTheBorder) {
  // The border is taken off before scaling, and the product is rounded with halves going to the
  // even neighbour. The 1.5 row tells this from rounding halves up, which would turn 4.5 into 5.
  const ShadowCase cases[] = {
      {1.0, 5, 5, 0, 153, 21, 21},    // (5 - 4) * 1
      {2.0, 6, -3, 0, 153, 24, 6},    // (6 - 4) * 2, (-3 - 4) * 2
      {1.5, 5, 7, 0, 153, 22, 24},    // 1.5 -> 2, 4.5 -> 4
      {1.0, 4, 4, 50, 153, 20, 20},   // u = 128: strength 25
      {1.0, 4, 4, 100, 153, 20, 20},  // u = 255: no shadow
      {1.0, 4, 4, 0, 255, 20, 20},    // a hand-made full-strength mask
  };
  for (const ShadowCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " offsets " << c.shadow_x << ","
                                      << c.shadow_y << " transparency " << c.transparency);
    Bitmap picture(60, 50, 24);
    picture.Fill(255, 255, 255);
    BuiltStamp built{PictureOf32(6, 5,
                                 [](int, int) {
                                   return Bgra{0, 0, 0, 0};
                                 }),
                     testing::UniformBitmap(14, 13, static_cast<std::uint8_t>(c.mask_value))};
    StampEffects effects;
    effects.shadow_on = true;
    effects.shadow_x = c.shadow_x;
    effects.shadow_y = c.shadow_y;
    // The colour value has red in its lowest byte (0xC8 = 200), whereas pixels are stored blue
    // first; swapped channels would show because the three values differ.
    effects.shadow_colour = 0x3264C8;  // red 200, green 100, blue 50
    effects.transparency_on = c.transparency > 0;
    effects.transparency = c.transparency;

    Image expected = ToImage(picture);
    // 50 gives 127.5, rounded to 128, and h = 153 - 128 = 25. 100 gives 255, and h is held at 0
    // instead of going to -102.
    const int u = testing::Nearest(c.transparency * 255 / 100.0);
    const int h = std::max(0, c.mask_value - u);
    // No clipping here: each case keeps the 14 x 13 mask inside the 60 x 50 picture, and a new
    // case has to do the same.
    for (int y = c.expected_top; y < c.expected_top + 13; ++y)
      for (int x = c.expected_left; x < c.expected_left + 14; ++x) {
        // At h = 153 blue becomes (255 * 103 + 50 * 153) >> 8 = 132; at h = 0 the white stays 255.
        expected.at(x, y, 0) = (255 * (256 - h) + 50 * h) >> 8;
        expected.at(x, y, 1) = (255 * (256 - h) + 100 * h) >> 8;
        expected.at(x, y, 2) = (255 * (256 - h) + 200 * h) >> 8;
      }
    BlendStamp(picture, built, c.scale, 20, 20, effects);
    ASSERT_TRUE(testing::SamePixels(picture, expected));
  }
}

TEST(BlendStamp, FullTransparencyDrawsNothingAndHalfTakes128) {
  for (const int transparency : {100, 50}) {
    SCOPED_TRACE(transparency);
    Bitmap picture(10, 10, 24);
    picture.Fill(0, 0, 0);
    BuiltStamp built{PictureOf32(4, 4,
                                 [](int, int) {
                                   return Bgra{255, 255, 255, 255};
                                 }),
                     testing::UniformBitmap(12, 12, 153)};
    StampEffects effects;
    effects.transparency_on = true;
    effects.transparency = transparency;
    effects.shadow_on = true;
    effects.shadow_colour = 0xFFFFFF;
    // An offset of 4 cancels the border, so the mask's corner falls on the stamp's corner.
    effects.shadow_x = effects.shadow_y = 4;
    BlendStamp(picture, built, 1.0, 3, 3, effects);
    // Shadow at (3, 3): h = 153 - 128 = 25 gives (0 * 231 + 255 * 25) >> 8 = 24; the
    // stamp over it: w = 127 gives (127 * 255 + 24 * 129) >> 8 = 138.
    const int shadow = transparency == 100 ? 0 : 24;
    const int stamp = transparency == 100 ? 0 : 138;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        // Only lower bounds are needed: the 12 x 12 mask starting at 3 reaches past the last row
        // and column of the 10 x 10 picture.
        const bool under_shadow = x >= 3 && y >= 3;
        const bool under_stamp = under_shadow && x < 7 && y < 7;
        // Picture, stamp and shadow are all black or white, so blue stands for the other two
        // channels.
        ASSERT_EQ(picture.row(y)[3 * x], under_stamp    ? stamp
                                         : under_shadow ? shadow
                                                        : 0)
            << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace zelu
