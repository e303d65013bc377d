/*
 * Checks bilinear resizing, and the copy and scale helpers beside it, against slow reference
 * models that work one channel value at a time. Fixture bitmaps are turned into plain images, run
 * through a model, and compared with what the engine wrote to its destination. ReferenceBilinear
 * models ordinary sizes; ReferenceStretch models the nearest-neighbour result expected once a side
 * is only one or two pixels. The remaining tests fix the rules around the arithmetic: the
 * resulting pixel format, source and destination being the same bitmap, empty or negative sizes,
 * and when the pixel buffer must stay where it is.
 */
#include "engine/imaging/resize_bilinear.h"

#include <gtest/gtest.h>

#include "pixel_fixtures.h"

namespace zelu {
namespace {

using testing::ColoursOf;
using testing::Image;
using testing::PatternBitmap;
using testing::SamePixels;
using testing::ToImage;

// The 17.15 fixed-point interpolation worked one output pixel at a time, three channels.
Image ReferenceBilinear(const Image& src, int width, int height) {
  // The span of source width - 1 is divided by the output width, not by width - 1, so stepping
  // alone stops short of the last source column. The product is formed in 64 bits before dividing.
  const long long dx = (static_cast<long long>(src.width) - 1) * 32768 / width;
  const long long dy = (static_cast<long long>(src.height) - 1) * 32768 / height;
  Image out(width, height, 3);
  for (int j = 0; j < height; ++j) {
    const long long fy = j * dy;
    int r0 = static_cast<int>(fy / 32768);
    int r1 = r0 + 1;
    // The last row starts from the final source row and blends towards the one above, still using
    // the fraction from fy. This needs a source at least two rows high, or r1 would be -1.
    if (j == height - 1) {
      r0 = src.height - 1;
      r1 = src.height - 2;
    }
    const long long t1 = fy % 32768;
    const long long t0 = 32768 - t1;
    for (int i = 0; i < width; ++i) {
      const long long fx = i * dx;
      int c0 = static_cast<int>(fx / 32768);
      int c1 = c0 + 1;
      if (i == width - 1) {
        c0 = src.width - 1;
        c1 = src.width - 2;
      }
      const long long u = fx % 32768;
      // Only w01 and w11 are rounded down; their partners take the remainder. The four weights
      // therefore add up to exactly 32768, and an area of one colour keeps its value.
      const long long w01 = (u * t0) / 32768;
      const long long w00 = t0 - w01;
      const long long w11 = (u * t1) / 32768;
      const long long w10 = t1 - w11;
      for (int c = 0; c < 3; ++c)
        out.at(i, j, c) = static_cast<int>((src.at(c0, r0, c) * w00 + src.at(c1, r0, c) * w01 +
                                            src.at(c0, r1, c) * w10 + src.at(c1, r1, c) * w11) /
                                           32768);
    }
  }
  return out;
}

// Nearest neighbour with truncated positions: 5 columns to 2 picks 0 and 5 / 2 = 2. A fourth
// channel is carried along.
Image ReferenceStretch(const Image& src, int width, int height) {
  Image out(width, height, src.channels);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < src.channels; ++c)
        out.at(x, y, c) = src.at(x * src.width / width, y * src.height / height, c);
  return out;
}

TEST(ResizeBilinear, FourByFourToThreeByThreeTakesRowsAndColumnsZeroOneAndThree) {
  const Bitmap src = PatternBitmap(4, 4, 24, 1);
  const Image source = ToImage(src);
  Image expected(3, 3, 3);
  // dx = 3 * 32768 / 3 = 32768, so the fractions are zero. Stepping gives 0, 1 and 2, but the last
  // position is moved to source column 3.
  const int picked[3] = {0, 1, 3};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c) expected.at(x, y, c) = source.at(picked[x], picked[y], c);
  Bitmap dst;
  ResizeBilinear(dst, src, 3, 3);
  EXPECT_TRUE(SamePixels(dst, expected));
}

TEST(ResizeBilinear, LastColumnInterpolatesBackwardsFromTheFinalSourceColumn) {
  // 3 x 3 to 5 x 5: dx = 13107, the last column has u = 19660, so its value is
  // (column 2 * 13108 + column 1 * 19660) >> 15. Row 0 has no vertical fraction.
  Bitmap src(3, 3, 24);
  src.Fill(0, 0, 0);
  std::uint8_t* top = src.row(0);
  top[3] = 100, top[4] = 0, top[5] = 255;  // column 1
  top[6] = 200, top[7] = 0, top[8] = 10;   // column 2
  Bitmap dst;
  ResizeBilinear(dst, src, 5, 5);
  ASSERT_EQ(dst.width(), 5);
  const std::uint8_t* last = dst.row(0) + 4 * 3;
  EXPECT_EQ(last[0], 140);  // (200 * 13108 + 100 * 19660) >> 15
  EXPECT_EQ(last[1], 0);
  // The quotient is 5144380 / 32768 = 156.99, so rounding instead of truncating would give 157.
  EXPECT_EQ(last[2], 156);  // (10 * 13108 + 255 * 19660) >> 15
}

TEST(ResizeBilinear, MatchesTheFixedPointArithmetic) {
  struct Case {
    int src_width, src_height, width, height;
  };
  // An axis that keeps its size is still resampled when the other changes: 10 x 3 to 4 x 3 has dy
  // = 21845, so output row 1 blends source rows 0 and 1.
  const Case cases[] = {
      {7, 5, 3, 4},   {5, 5, 9, 7},  {10, 3, 4, 3},    {3, 10, 3, 4},   {6, 4, 4, 4},
      {40, 30, 7, 5}, {4, 3, 11, 8}, {33, 17, 32, 18}, {101, 7, 13, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.src_width << "x" << c.src_height << " to " << c.width << "x" << c.height);
    const Bitmap src = PatternBitmap(c.src_width, c.src_height, 24, c.width * 31 + c.height);
    Bitmap dst;
    ResizeBilinear(dst, src, c.width, c.height);
    EXPECT_TRUE(SamePixels(dst, ReferenceBilinear(ToImage(src), c.width, c.height)));
  }
}

TEST(ResizeBilinear, ReadsA32BitSourceByItsColoursAndGives24Bits) {
  const Bitmap src = PatternBitmap(9, 6, 32, 5);
  Bitmap dst;
  ResizeBilinear(dst, src, 4, 11);
  EXPECT_TRUE(SamePixels(dst, ReferenceBilinear(ColoursOf(src), 4, 11)));
  // The reduction to 24 bits must not be done in the source itself.
  EXPECT_EQ(src.bits_per_pixel(), 32);
}

TEST(ResizeBilinear, TinySizesStretchNearestNeighbourAndKeepTheFormat) {
  struct Case {
    int src_width, src_height, bits, width, height;
  };
  // Each case has a side of 1 or 2 in the source or the target. For 7 x 4 to 3 x 1 the stretch
  // picks columns 0, 2 and 4 of row 0.
  const Case cases[] = {
      {2, 2, 24, 4, 4}, {5, 5, 24, 2, 2}, {2, 6, 32, 6, 3}, {7, 4, 32, 3, 1}, {1, 1, 24, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.src_width << "x" << c.src_height << " to " << c.width << "x" << c.height);
    const Bitmap src = PatternBitmap(c.src_width, c.src_height, c.bits, 9);
    Bitmap dst;
    ResizeBilinear(dst, src, c.width, c.height);
    EXPECT_TRUE(SamePixels(dst, ReferenceStretch(ToImage(src), c.width, c.height)));
  }
}

TEST(ResizeBilinear, EmptySourceStretchesToBlack) {
  // The destination starts with a pattern of another size, so leftover pixels would show.
  Bitmap dst = PatternBitmap(3, 3, 24, 2);
  ResizeBilinear(dst, Bitmap(), 4, 2);
  EXPECT_TRUE(SamePixels(dst, Image(4, 2, 3)));
}

TEST(ResizeBilinear, UnchangedSizeCopiesInTheSourceFormat) {
  const Bitmap src = PatternBitmap(5, 4, 32, 3);
  // Size and depth both differ from the source, so the copy has to replace the destination's
  // format too.
  Bitmap dst = PatternBitmap(2, 2, 24, 4);
  ResizeBilinear(dst, src, 5, 4);
  EXPECT_TRUE(SamePixels(dst, src));
}

TEST(ResizeBilinear, ResizesIntoItself) {
  Bitmap bitmap = PatternBitmap(8, 6, 24, 6);
  // Worked out before the call, which overwrites its own source.
  const Image expected = ReferenceBilinear(ToImage(bitmap), 5, 4);
  ResizeBilinear(bitmap, bitmap, 5, 4);
  EXPECT_TRUE(SamePixels(bitmap, expected));
}

TEST(ResizeBilinear, NegativeSizeThrows) {
  Bitmap dst;
  EXPECT_THROW(ResizeBilinear(dst, PatternBitmap(4, 4, 24, 1), -1, 4), std::invalid_argument);
}

TEST(ResizeBilinearInPlace, UnchangedSizeLeavesTheBitmapAlone) {
  Bitmap bitmap = PatternBitmap(6, 5, 32, 8);
  const Bitmap before = bitmap.Clone();
  // The same address afterwards shows that the pixels were not moved to a new buffer.
  const std::uint8_t* pixels = bitmap.data();
  ResizeBilinearInPlace(bitmap, 6, 5);
  EXPECT_EQ(bitmap.data(), pixels);
  EXPECT_TRUE(SamePixels(bitmap, before));
}

TEST(ResizeBilinearInPlace, ResizesACopyBackIntoTheBitmap) {
  Bitmap bitmap = PatternBitmap(6, 5, 24, 8);
  const Image expected = ReferenceBilinear(ToImage(bitmap), 10, 3);
  ResizeBilinearInPlace(bitmap, 10, 3);
  EXPECT_TRUE(SamePixels(bitmap, expected));
}

TEST(CopyBitmap24, CopiesEveryPixelAndDropsAlpha) {
  const Bitmap src = PatternBitmap(5, 3, 32, 12);
  const Image expected = ColoursOf(src);
  Bitmap dst = PatternBitmap(9, 9, 32, 1);
  CopyBitmap24(src, dst);
  EXPECT_TRUE(SamePixels(dst, expected));
  EXPECT_EQ(src.bits_per_pixel(), 32);

  // The second copy starts from a 24-bit source, which has no alpha to drop.
  Bitmap copy;
  CopyBitmap24(dst, copy);
  EXPECT_TRUE(SamePixels(copy, expected));
}

TEST(ScaleInto, CopiesAtTheSourceSizeAndResizesOtherwise) {
  const Bitmap src = PatternBitmap(7, 6, 32, 13);
  const Image colours = ColoursOf(src);

  // At equal size the result is still the 24-bit colours, whereas ResizeBilinear keeps a 32-bit
  // source's format.
  Bitmap same;
  ScaleInto(src, same, 7, 6);
  EXPECT_TRUE(SamePixels(same, colours));

  Bitmap smaller;
  ScaleInto(src, smaller, 4, 3);
  EXPECT_TRUE(SamePixels(smaller, ReferenceBilinear(colours, 4, 3)));
}

}  // namespace
}  // namespace zelu
