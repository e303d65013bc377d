/*
 * Checks the engine's pixel routines for lightening, softening, shrinking grey masks, painting a
 * colour through a mask and turning a key colour into alpha. The tests build a small bitmap, run
 * one routine on it in place and compare the result with SamePixels or byte by byte. Where
 * expected pixels are computed, plain loops work on an Image, whose int samples can leave the byte
 * range before they are clamped or divided; it has to be filled before the call, because the
 * routine overwrites its input. Channels are numbered blue 0, green 1, red 2 and alpha 3.
 */
#include "engine/imaging/grey_mask.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pixel_fixtures.h"

namespace zelu {
namespace {

using testing::Image;
using testing::PatternBitmap;
using testing::SamePixels;
using testing::ToBitmap;
using testing::ToImage;
using testing::UniformBitmap;

// The list runs row by row from the top and must hold at least width * height values, since the
// iterator moves on once per pixel without an end check.
Bitmap GreyBitmap(int width, int height, std::initializer_list<int> values) {
  Image image(width, height, 3);
  auto value = values.begin();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, ++value)
      for (int c = 0; c < 3; ++c) image.at(x, y, c) = *value;
  return ToBitmap(image);
}

// Four-corner averaging passes over the given channels, in place, in visiting order.
void ReferenceSoften(Image& image, int radius, int first_channel, int channel_count) {
  for (int r = radius; r >= 1; --r)
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        // Corners outside the picture are pulled to the nearest edge. At x = 0 with r = 2 in a
        // width of 7, xa is 0 and xb is 2.
        const int ya = std::max(y - r, 0), yb = std::min(y + r, image.height - 1);
        const int xa = std::max(x - r, 0), xb = std::min(x + r, image.width - 1);
        for (int c = first_channel; c < first_channel + channel_count; ++c)
          image.at(x, y, c) = (image.at(xa, ya, c) + image.at(xb, ya, c) + image.at(xa, yb, c) +
                               image.at(xb, yb, c)) /
                              4;
      }
}

TEST(Lighten, AddsToEveryChannelWithinTheByteRange) {
  // Amounts of 300 and -300 exceed the byte range, so every channel must end at 255 or 0 instead
  // of wrapping round.
  for (const int amount : {0, 10, -10, 300, -300}) {
    for (const int bits : {24, 32}) {
      SCOPED_TRACE(::testing::Message() << amount << " at " << bits << " bits");
      Bitmap bitmap = PatternBitmap(5, 4, bits, 3);
      const Image source = ToImage(bitmap);
      Image expected(5, 4, 3);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
          for (int c = 0; c < 3; ++c)
            expected.at(x, y, c) = std::clamp(source.at(x, y, c) + amount, 0, 255);
      Lighten(bitmap, amount);
      EXPECT_TRUE(SamePixels(bitmap, expected));
    }
  }
}

TEST(Soften, ReadsValuesAlreadyReplacedInThePass) {
  // (0 + 100 + 200 + 40) >> 2 = 85 first; the next pixels read it back:
  // (85 + 100 + 200 + 40) >> 2 = 106, (85 + 106 + 200 + 40) >> 2 = 107,
  // (85 + 106 + 107 + 40) >> 2 = 84.
  Bitmap bitmap = GreyBitmap(2, 2, {0, 100, 200, 40});
  ASSERT_TRUE(Soften(bitmap, 1));
  EXPECT_TRUE(SamePixels(bitmap, GreyBitmap(2, 2, {85, 106, 107, 84})));
}

TEST(Soften, MatchesTheFourCornerPasses) {
  struct Case {
    int width, height, bits, radius;
  };
  // In the last case the radius of 4 exceeds the height of 2, so ya is 0 and yb is 1 for both rows
  // in each of the four passes.
  const Case cases[] = {{7, 6, 24, 1}, {7, 6, 24, 2}, {9, 4, 24, 3}, {5, 8, 32, 2}, {6, 2, 24, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " radius " << c.radius);
    Bitmap bitmap = PatternBitmap(c.width, c.height, c.bits, c.radius + 10);
    Image expected = ToImage(bitmap);
    ReferenceSoften(expected, c.radius, 0, 3);
    ASSERT_TRUE(Soften(bitmap, c.radius));
    EXPECT_TRUE(SamePixels(bitmap, expected));
  }
}

TEST(Soften, UniformPictureIsUnchanged) {
  Bitmap bitmap = UniformBitmap(9, 7, 123);
  ASSERT_TRUE(Soften(bitmap, 3));
  EXPECT_TRUE(SamePixels(bitmap, UniformBitmap(9, 7, 123)));
}

TEST(Soften, NeedsTwoRowsAndChangesNothingWithoutThem) {
  for (const int height : {0, 1}) {
    Bitmap bitmap = PatternBitmap(5, height, 24, 1);
    const Bitmap before = bitmap.Clone();
    EXPECT_FALSE(Soften(bitmap, 1));
    EXPECT_TRUE(SamePixels(bitmap, before));
  }
  // With three rows a radius of 0 succeeds: there is no pass to make, so the pixels stay but the
  // result is true, unlike the refusal above.
  Bitmap bitmap = PatternBitmap(5, 3, 24, 1);
  const Bitmap before = bitmap.Clone();
  EXPECT_TRUE(Soften(bitmap, 0));
  EXPECT_TRUE(SamePixels(bitmap, before));
}

TEST(ReduceGrey, FactorThreeOfAUniformMaskLosesTheLowBitOfOddValues) {
  struct Case {
    int value, expected;
  };
  // Seven cells count whole and two corners are halved in integers before the sum is divided by 8.
  // For 201 that is 7 * 201 + 2 * 100 = 1607, and 1607 / 8 = 200; for 1 it is 7 / 8 = 0.
  const Case cases[] = {{201, 200}, {200, 200}, {255, 254}, {1, 0}, {0, 0}, {254, 254}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Bitmap bitmap = UniformBitmap(6, 9, static_cast<std::uint8_t>(c.value));
    ReduceGrey(bitmap, 3);
    EXPECT_TRUE(SamePixels(bitmap, UniformBitmap(2, 3, static_cast<std::uint8_t>(c.expected))));
  }
}

TEST(ReduceGrey, AveragesTheRedBytesOfEachBlock) {
  for (const int factor : {2, 3, 4}) {
    SCOPED_TRACE(factor);
    Bitmap bitmap = PatternBitmap(13, 9, 24, factor);
    const Image source = ToImage(bitmap);
    // Columns and rows that do not fill a block are dropped: 13 x 9 becomes 6 x 4, 4 x 3 and 3 x 2
    // for factors 2, 3 and 4.
    Image expected(13 / factor, 9 / factor, 3);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) {
            const int red = source.at(factor * x + dx, factor * y + dy, 2);
            const bool top_right = dy == 0 && dx == factor - 1;
            const bool bottom_left = dy == factor - 1 && dx == 0;
            // Factor 3 halves the top right and bottom left cells, so the weights add up to 7 + 2
            // / 2 = 8, the divisor below. Each half is truncated on its own before it is added.
            sum += factor == 3 && (top_right || bottom_left) ? red / 2 : red;
          }
        const int divisor = factor == 3 ? 8 : factor * factor;
        for (int c = 0; c < 3; ++c) expected.at(x, y, c) = sum / divisor;
      }
    ReduceGrey(bitmap, factor);
    EXPECT_TRUE(SamePixels(bitmap, expected));
  }
}

TEST(ReduceGrey, KeepsA32BitFormatOpaque) {
  Bitmap bitmap = PatternBitmap(4, 4, 32, 5);
  ReduceGrey(bitmap, 2);
  ASSERT_EQ(bitmap.bits_per_pixel(), 32);
  ASSERT_EQ(bitmap.width(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(bitmap.row(y)[4 * x + 3], 255);
}

TEST(ReduceGrey, OtherFactorsChangeNothing) {
  for (const int factor : {-3, 0, 1, 5, 8}) {
    SCOPED_TRACE(factor);
    Bitmap bitmap = PatternBitmap(10, 10, 24, 7);
    const Bitmap before = bitmap.Clone();
    ReduceGrey(bitmap, factor);
    EXPECT_TRUE(SamePixels(bitmap, before));
  }
}

// Negative differences show the rounding: 155 * -200 / 255 is -121.57, which truncates to -121 and
// gives 79, where rounding down would give 78.
TEST(BlendThroughMask, DivisionTruncatesTowardZero) {
  struct Case {
    int target, colour, mask, expected;
  };
  const Case cases[] = {
      {200, 0, 100, 79},   // 200 + 155 * -200 / 255 = 200 - 121
      {10, 255, 0, 255},   // full cover takes the colour
      {10, 255, 255, 10},  // no cover keeps the target
      {50, 60, 200, 52},   // 50 + 55 * 10 / 255 = 50 + 2
      {60, 50, 200, 58},   // 60 + 55 * -10 / 255 = 60 - 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target << " " << c.colour << " " << c.mask);
    Bitmap target = UniformBitmap(3, 3, static_cast<std::uint8_t>(c.target));
    // The single mask pixel lies at (1, 1), so bytes 3 and 5 of row 1 are its blue and red, and
    // the pixel at (0, 0) must keep the target value.
    const Bitmap mask = UniformBitmap(1, 1, static_cast<std::uint8_t>(c.mask));
    const auto k = static_cast<std::uint8_t>(c.colour);
    BlendThroughMask(target, mask, 1, 1, k, k, k);
    EXPECT_EQ(target.row(1)[3], c.expected);
    EXPECT_EQ(target.row(1)[5], c.expected);
    EXPECT_EQ(target.row(0)[0], c.target);
  }
}

TEST(BlendThroughMask, PaintsEachChannelThroughTheMaskClippedToTheTarget) {
  struct Case {
    int x, y;
  };
  // The first two positions fit inside the target and the others hang over an edge. At (-3, 5)
  // only mask column 3 with rows 0 and 1 lands, on target column 0.
  const Case cases[] = {{0, 0}, {2, 1}, {-2, -1}, {5, 4}, {-3, 5}, {6, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask at " << c.x << ", " << c.y);
    Bitmap target = PatternBitmap(8, 7, 24, 40);
    const Bitmap mask = PatternBitmap(4, 5, 24, 41);
    const Image mask_image = ToImage(mask);
    Image expected = ToImage(target);
    const int colour[3] = {30, 220, 140};  // blue, green, red
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) {
        const int mx = x - c.x, my = y - c.y;
        if (mx < 0 || my < 0 || mx >= mask.width() || my >= mask.height()) continue;
        for (int ch = 0; ch < 3; ++ch) {
          const int t = expected.at(x, y, ch);
          expected.at(x, y, ch) = t + (255 - mask_image.at(mx, my, ch)) * (colour[ch] - t) / 255;
        }
      }
    // The colour goes in as red, green, blue, the reverse of the channel order in the array above.
    BlendThroughMask(target, mask, c.x, c.y, 140, 220, 30);
    EXPECT_TRUE(SamePixels(target, expected));
  }
}

TEST(BlendThroughMask, MaskStartingAtTheLastColumnOrRowOrOutsideChangesNothing) {
  struct Case {
    int x, y;
  };
  // Target 8 x 7, mask 4 x 5 of full cover.
  const Case cases[] = {{7, 0}, {0, 6}, {7, 6}, {9, 2}, {-4, 0}, {0, -5}, {2, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mask at " << c.x << ", " << c.y);
    Bitmap target = PatternBitmap(8, 7, 24, 3);
    const Bitmap before = target.Clone();
    BlendThroughMask(target, UniformBitmap(4, 5, 0), c.x, c.y, 1, 2, 3);
    EXPECT_TRUE(SamePixels(target, before));
  }
}

// A 6 x 5 picture with the key colour (blue 10, green 20, red 30) in a plus shape.
Bitmap KeyedPicture() {
  Bitmap bitmap = PatternBitmap(6, 5, 24, 50);
  for (const auto& [x, y] : {std::pair{2, 1}, {1, 2}, {2, 2}, {3, 2}, {2, 3}}) {
    std::uint8_t* p = bitmap.row(y) + 3 * x;
    p[0] = 10, p[1] = 20, p[2] = 30;
  }
  return bitmap;
}
constexpr std::uint32_t kKey = 0x000a141e;  // blue 10, green 20, red 30 as 0x00BBGGRR

bool IsKey(const Image& image, int x, int y) {
  return image.at(x, y, 0) == 10 && image.at(x, y, 1) == 20 && image.at(x, y, 2) == 30;
}

// The colours with alpha 255 - key_alpha everywhere but on the key colour.
Image HardEdge(const Image& colours, int key_alpha) {
  Image out(colours.width, colours.height, 4);
  for (int y = 0; y < colours.height; ++y)
    for (int x = 0; x < colours.width; ++x) {
      for (int c = 0; c < 3; ++c) out.at(x, y, c) = colours.at(x, y, c);
      out.at(x, y, 3) = IsKey(colours, x, y) ? key_alpha : 255 - key_alpha;
    }
  return out;
}

TEST(KeyColourAlpha, RadiusZeroGivesAHardEdge) {
  for (const bool key_opaque : {false, true}) {
    SCOPED_TRACE(key_opaque);
    Bitmap bitmap = KeyedPicture();
    const Image expected = HardEdge(ToImage(bitmap), key_opaque ? 255 : 0);
    EXPECT_TRUE(KeyColourAlpha(bitmap, kKey, false, 0, 0, true, key_opaque));
    EXPECT_TRUE(SamePixels(bitmap, expected));
  }
}

TEST(KeyColourAlpha, SoftensTheAlphaOnly) {
  for (const int radius : {1, 2}) {
    SCOPED_TRACE(radius);
    Bitmap bitmap = KeyedPicture();
    Image expected = HardEdge(ToImage(bitmap), 0);
    // Only channel 3 is softened, and only after the hard edge is made, so the colours must come
    // through untouched.
    ReferenceSoften(expected, radius, 3, 1);
    EXPECT_TRUE(KeyColourAlpha(bitmap, kKey, false, 0, radius, true, false));
    EXPECT_TRUE(SamePixels(bitmap, expected));
  }
}

TEST(KeyColourAlpha, AdjustMovesAlphaByTheRoundedPercentage) {
  struct Case {
    int percent;
    bool key_opaque;
    int amount;  // nearest(percent * 255 / 100), a half to even
  };
  // 50% of 255 is 127.5 and goes up to 128, while 30% is 76.5 and goes down to 76, the even
  // neighbour each time.
  const Case cases[] = {{50, false, 128}, {50, true, 128},  {10, true, 26},
                        {30, false, 76},  {100, true, 255}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.percent << "% key opaque " << c.key_opaque);
    Bitmap bitmap = KeyedPicture();
    Image expected = HardEdge(ToImage(bitmap), c.key_opaque ? 255 : 0);
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x) {
        int& alpha = expected.at(x, y, 3);
        // An opaque key raises alpha and a transparent one lowers it, so the key colour is already
        // at its limit and only the other pixels move: 0 to 128 or 255 to 127 at 50%.
        alpha = c.key_opaque ? std::min(alpha + c.amount, 255) : std::max(alpha - c.amount, 0);
      }
    EXPECT_TRUE(KeyColourAlpha(bitmap, kKey, true, c.percent, 0, false, c.key_opaque));
    EXPECT_TRUE(SamePixels(bitmap, expected));
  }
}

TEST(KeyColourAlpha, RadiusReachingHalfTheSizeFailsAndChangesNothing) {
  // Radius 3 is exactly half the width of 6 and already fails, while radius 2 passes above. The
  // refusal has to come before the first write to the bitmap.
  for (const int radius : {3, 4}) {  // the picture is 6 x 5
    SCOPED_TRACE(radius);
    Bitmap bitmap = KeyedPicture();
    const Bitmap before = bitmap.Clone();
    EXPECT_FALSE(KeyColourAlpha(bitmap, kKey, false, 0, radius, true, false));
    EXPECT_TRUE(SamePixels(bitmap, before));
  }
}

}  // namespace
}  // namespace zelu
