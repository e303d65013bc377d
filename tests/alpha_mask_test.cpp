/*
 * Checks the exchange between a picture's alpha and the red byte of a mask: ExtractAlphaMask
 * stores 255 - alpha as red, and ApplyAlphaMask stores red, or 255 - red, as alpha. Both may
 * convert the bitmaps they are given, so each test takes its images of the inputs before the call
 * and builds the expected result from those. Channel 2 is red and channel 3 alpha.
 */
#include "engine/imaging/alpha_mask.h"

#include <gtest/gtest.h>

#include "pixel_fixtures.h"

namespace zelu {
namespace {

using testing::Image;
using testing::PatternBitmap;
using testing::SamePixels;
using testing::ToImage;

TEST(ExtractAlphaMask, RedBecomesTheInverseOfAlpha) {
  Bitmap src = PatternBitmap(5, 4, 32, 1);
  const Image source = ToImage(src);
  Bitmap mask;
  ExtractAlphaMask(src, mask);
  Image expected(5, 4, 3);  // a new mask: blue and green 0
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) expected.at(x, y, 2) = 255 - source.at(x, y, 3);
  EXPECT_TRUE(SamePixels(mask, expected));
  EXPECT_TRUE(SamePixels(src, source));
}

TEST(ExtractAlphaMask, LeavesBlueAndGreenOfAFittingMask) {
  Bitmap src = PatternBitmap(3, 3, 32, 2);
  const Image source = ToImage(src);
  // A 24-bit mask of the source's size is reused, so the expected image starts from its old pixels
  // and replaces the red alone.
  Bitmap mask = PatternBitmap(3, 3, 24, 3);
  Image expected = ToImage(mask);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) expected.at(x, y, 2) = 255 - source.at(x, y, 3);
  ExtractAlphaMask(src, mask);
  EXPECT_TRUE(SamePixels(mask, expected));
}

TEST(ExtractAlphaMask, TwentyFourBitSourceBecomesOpaque32Bit) {
  Bitmap src = PatternBitmap(4, 2, 24, 4);
  const Image colours = ToImage(src);
  // Wrong in both size and depth, so it has to come back as a 4 x 2 mask of 24 bits.
  Bitmap mask = PatternBitmap(9, 1, 32, 5);
  ExtractAlphaMask(src, mask);
  Image expected_src(4, 2, 4);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      for (int c = 0; c < 3; ++c) expected_src.at(x, y, c) = colours.at(x, y, c);
      expected_src.at(x, y, 3) = 255;
    }
  EXPECT_TRUE(SamePixels(src, expected_src));
  // The added alpha is 255, so red is 255 - 255 = 0 and the whole mask is zero.
  EXPECT_TRUE(SamePixels(mask, Image(4, 2, 3)));
}

TEST(ApplyAlphaMask, AlphaTakesTheRedByteDirectlyOrInverted) {
  for (const bool direct : {true, false}) {
    SCOPED_TRACE(direct);
    Bitmap dst = PatternBitmap(5, 3, 24, 6);
    Bitmap mask = PatternBitmap(5, 3, 24, 7);
    const Image colours = ToImage(dst);
    const Image mask_image = ToImage(mask);
    Image expected(5, 3, 4);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        for (int c = 0; c < 3; ++c) expected.at(x, y, c) = colours.at(x, y, c);
        const int red = mask_image.at(x, y, 2);
        // A red of 200 gives alpha 200 directly and 55 inverted.
        expected.at(x, y, 3) = direct ? red : 255 - red;
      }
    ApplyAlphaMask(dst, mask, direct);
    EXPECT_TRUE(SamePixels(dst, expected));
  }
}

TEST(ApplyAlphaMask, MaskOfAnotherSizeIsResizedBilinearFirst) {
  // A 4 x 4 mask onto 3 x 3: the resize takes mask rows and columns 0, 1 and 3 unmixed.
  Bitmap dst = PatternBitmap(3, 3, 32, 8);
  Bitmap mask = PatternBitmap(4, 4, 32, 9);
  const Image mask_image = ToImage(mask);
  Image expected = ToImage(dst);
  const int picked[3] = {0, 1, 3};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) expected.at(x, y, 3) = mask_image.at(picked[x], picked[y], 2);
  ApplyAlphaMask(dst, mask, true);
  EXPECT_TRUE(SamePixels(dst, expected));
  // The call converts and resizes the caller's own mask, which is why its image was taken
  // beforehand.
  EXPECT_EQ(mask.bits_per_pixel(), 24);
  EXPECT_EQ(mask.width(), 3);
}

}  // namespace
}  // namespace zelu
