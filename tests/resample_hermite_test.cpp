/*
 * Compares the Hermite resampler with a slow reference written here in plain loops, pixel by pixel
 * and without tolerance. ReferenceTaps gives the weighted source samples for each target index,
 * Combine turns them into one value, and ReferenceHermite applies both to the columns and then to
 * the rows. Because results must match exactly, the rounding, the integer division and the order
 * of the passes are all part of what is checked. Other tests cover refused sizes, alpha and work
 * spread over spare cores.
 */
#include "engine/imaging/resample_hermite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/spare_cores.h"
#include "pixel_fixtures.h"

namespace zelu {
namespace {

using testing::ColoursOf;
using testing::Image;
using testing::Nearest;
using testing::PatternBitmap;
using testing::SamePixels;
using testing::ToBitmap;
using testing::ToImage;
using testing::UniformBitmap;

// Falls from 1 at the centre through 0.5 at a distance of 0.5 to 0 at 1, and is 0 beyond.
double HermiteKernel(double t) {
  if (std::abs(t) >= 1.0) return 0.0;
  return (2.0 * std::abs(t) - 3.0) * (t * t) + 1.0;
}

// One source sample and its weight in 256ths; the index is already mirrored into the picture.
struct Tap {
  int index;
  int weight;
};

// The two edges differ. With size 5, index -1 gives 1, so the first sample is not repeated, while
// index 5 gives 4, so the last one is.
int Mirror(int j, int size) {
  if (j < 0) j = -j;
  if (j >= size) j = 2 * size - 1 - j;
  // Needed for very small sizes: with size 1, index -2 becomes 2 and then -1, which is still
  // outside.
  return std::clamp(j, 0, size - 1);
}

// The contributions of every target index along one axis, weights as stated; when every
// weight rounds to 0 the nearest source sample stands in with weight 1.
std::vector<std::vector<Tap>> ReferenceTaps(int size, int new_size) {
  // The scale maps the first sample to the first and the last to the last: 5 to 9 gives 8 / 4 = 2.
  // With a single sample on either side that formula would divide by zero or give a scale of 0, so
  // the plain ratio is used.
  const double s = (size == 1 || new_size == 1) ? static_cast<double>(new_size) / size
                                                : static_cast<double>(new_size - 1) / (size - 1);
  std::vector<std::vector<Tap>> all(new_size);
  for (int i = 0; i < new_size; ++i) {
    const double c = i / s;
    // Shrinking widens the kernel to cover the samples being merged: 13 to 4 gives a scale of 0.25
    // and a reach of 4 samples each way.
    const double reach = s >= 1.0 ? 1.0 : 1.0 / s;
    for (int j = static_cast<int>(std::floor(c - reach));
         j <= static_cast<int>(std::ceil(c + reach)); ++j) {
      // When shrinking, the weight is also multiplied by the scale, so that the weights still add
      // up to about 256. At scale 0.25 the centre sample gets 64.
      const int w = s >= 1.0 ? Nearest(HermiteKernel(c - j) * 256.0)
                             : Nearest(HermiteKernel((c - j) * s) * 256.0 * s);
      if (w != 0) all[i].push_back({Mirror(j, size), w});
    }
    // Shrinking 600 to 1 gives a largest weight of 256 / 600, about 0.43, which rounds to 0 and
    // would leave no sample at all.
    if (all[i].empty()) all[i].push_back({Mirror(Nearest(c), size), 1});
  }
  return all;
}

// Divides by the sum of the weights actually used, so rounding in the weights does not shift a
// uniform area. The division cuts off: 10 and 21 at weight 128 each give 3968 / 256 = 15.
int Combine(const std::vector<Tap>& taps, const auto& value_at) {
  int sum = 0;
  int total = 0;
  for (const Tap& tap : taps) {
    sum += tap.weight * value_at(tap.index);
    total += tap.weight;
  }
  return total == 0 ? sum / 256 : std::clamp(sum / total, 0, 255);
}

// Horizontal pass into a new_width x height picture, then the vertical pass.
Image ReferenceHermite(const Image& src, int new_width, int new_height) {
  // A single pixel or an empty picture comes back at its old size. One row or one column alone is
  // still resampled.
  if (src.width < 2 && src.height < 2) return src;
  const auto columns = ReferenceTaps(src.width, new_width);
  const auto rows = ReferenceTaps(src.height, new_height);
  // The values between the passes are whole numbers, so doing the rows first could give different
  // pixels.
  Image between(new_width, src.height, src.channels);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < new_width; ++x)
      for (int c = 0; c < src.channels; ++c)
        between.at(x, y, c) = Combine(columns[x], [&](int j) { return src.at(j, y, c); });
  Image out(new_width, new_height, src.channels);
  for (int y = 0; y < new_height; ++y)
    for (int x = 0; x < new_width; ++x)
      for (int c = 0; c < src.channels; ++c)
        out.at(x, y, c) = Combine(rows[y], [&](int j) { return between.at(x, j, c); });
  return out;
}

struct SizeCase {
  int width, height, new_width, new_height;
};

const SizeCase kSizes[] = {
    {5, 4, 9, 7},     // enlarge
    {13, 11, 4, 3},   // shrink
    {7, 6, 7, 6},     // same size
    {1, 6, 3, 9},     // one column
    {8, 1, 5, 2},     // one row
    {9, 5, 1, 1},     // to a single pixel: scale new / old
    {20, 20, 3, 17},  // shrink one way, nearly keep the other
    {3, 3, 40, 2},    // strong enlargement, mirrored edges
    {64, 9, 5, 30},
};

TEST(ResampleHermite, MatchesTheStatedArithmetic) {
  for (const SizeCase& c : kSizes) {
    for (const int bits : {24, 32}) {
      SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " to " << c.new_width
                                        << "x" << c.new_height << " at " << bits << " bits");
      Bitmap bitmap = PatternBitmap(c.width, c.height, bits, c.new_width + 7 * c.new_height);
      // Worked out before the call, because ResampleHermite replaces the bitmap it is given.
      const Image expected = ReferenceHermite(ToImage(bitmap), c.new_width, c.new_height);
      EXPECT_TRUE(ResampleHermite(bitmap, c.new_width, c.new_height));
      EXPECT_TRUE(SamePixels(bitmap, expected));
    }
  }
}

TEST(ResampleHermiteInto, GivesA24BitResultAndLeavesTheSourceAlone) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " to " << c.new_width << "x" << c.new_height);
    const Bitmap src = PatternBitmap(c.width, c.height, 32, c.width * 3 + c.height);
    // A deep copy is needed to show afterwards that the source was not touched.
    const Bitmap before = src.Clone();
    Bitmap dst;
    EXPECT_TRUE(ResampleHermiteInto(src, dst, c.new_width, c.new_height));
    // The reference works on the colours alone, so the alpha of the 32-bit source must not affect
    // the result.
    EXPECT_TRUE(SamePixels(dst, ReferenceHermite(ColoursOf(src), c.new_width, c.new_height)));
    EXPECT_TRUE(SamePixels(src, before));
  }
}

TEST(ResampleHermite, UniformPictureStaysUniformEvenWhenShrunkFarPastTheKernel) {
  // Beyond a shrink of about 1/512 every weight rounds to 0; the nearest sample then
  // stands in rather than the picture turning black.
  const SizeCase cases[] = {{600, 3, 1, 2}, {1200, 2, 2, 2}, {50, 50, 5, 5}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " to " << c.new_width);
    // In the first two cases the width shrinks so far that each column weight rounds to 0: 256 /
    // 600 and 256 / 1199 are both below one half. The third, 50 to 5, goes through ordinary
    // weights.
    Bitmap bitmap = UniformBitmap(c.width, c.height, 201);
    ASSERT_TRUE(ResampleHermite(bitmap, c.new_width, c.new_height));
    EXPECT_TRUE(SamePixels(bitmap, UniformBitmap(c.new_width, c.new_height, 201)));
  }
}

TEST(ResampleHermite, FarShrinkTakesTheNearestSamples) {
  // At 1100 to 2 the scale is 1 / 1099, so the two target columns are plain copies of source
  // columns 0 and 1099. The pattern would reveal a neighbouring column, which a uniform picture
  // cannot.
  Bitmap bitmap = PatternBitmap(1100, 2, 24, 77);
  const Image expected = ReferenceHermite(ToImage(bitmap), 2, 2);
  ASSERT_TRUE(ResampleHermite(bitmap, 2, 2));
  EXPECT_TRUE(SamePixels(bitmap, expected));
}

TEST(ResampleHermite, SinglePixelStaysAsItIs) {
  Bitmap bitmap = PatternBitmap(1, 1, 24, 3);
  const Bitmap before = bitmap.Clone();
  // The call reports success although the picture does not get the size asked for.
  EXPECT_TRUE(ResampleHermite(bitmap, 5, 4));
  EXPECT_TRUE(SamePixels(bitmap, before));
}

TEST(ResampleHermite, FailureLeavesTheBitmapUnchanged) {
  // An empty source, a zero height, a negative height and a width that is too large must each be
  // refused.
  const SizeCase cases[] = {{0, 0, 4, 4}, {5, 5, 0, 3}, {5, 5, 3, -2}, {5, 5, 50000, 2}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " to " << c.new_width << "x" << c.new_height);
    Bitmap bitmap = PatternBitmap(c.width, c.height, 24, 4);
    const Bitmap before = bitmap.Clone();
    EXPECT_FALSE(ResampleHermite(bitmap, c.new_width, c.new_height));
    EXPECT_TRUE(SamePixels(bitmap, before));

    // The target starts with a picture of its own, so a call that cleared it or resized it before
    // failing would be noticed.
    Bitmap dst = PatternBitmap(2, 2, 24, 5);
    const Bitmap dst_before = dst.Clone();
    EXPECT_FALSE(ResampleHermiteInto(before, dst, c.new_width, c.new_height));
    EXPECT_TRUE(SamePixels(dst, dst_before));
  }
}

TEST(ResampleHermiteWithAlpha, ResamplesTheAlphaAsAnInvertedMask) {
  for (const SizeCase& c : kSizes) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " to " << c.new_width << "x" << c.new_height);
    Bitmap bitmap = PatternBitmap(c.width, c.height, 32, c.new_width * 5 + c.height);
    const Image source = ToImage(bitmap);
    // The inverted alpha travels in channel 2 of a three-channel picture, and only that channel is
    // read back.
    Image mask(c.width, c.height, 3);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) mask.at(x, y, 2) = 255 - source.at(x, y, 3);
    Image expected = ReferenceHermite(source, c.new_width, c.new_height);
    const Image resampled_mask = ReferenceHermite(mask, c.new_width, c.new_height);
    // Inverting before and after matters because the division cuts off. Alphas 10 and 21 in equal
    // parts would give 15 directly; inverted, 245 and 234 give 239, which turns back into 16.
    for (int y = 0; y < expected.height; ++y)
      for (int x = 0; x < expected.width; ++x)
        expected.at(x, y, 3) = 255 - resampled_mask.at(x, y, 2);

    EXPECT_TRUE(ResampleHermiteWithAlpha(bitmap, c.new_width, c.new_height));
    EXPECT_TRUE(SamePixels(bitmap, expected));
  }
}

TEST(ResampleHermiteWithAlpha, OpaqueTwentyFourBitPictureStaysOpaque) {
  Bitmap bitmap = PatternBitmap(6, 5, 24, 8);
  Image expected = ReferenceHermite(ToImage(bitmap), 11, 3);
  // The result must have four channels although the source has three: the colours come from the
  // reference and each alpha is 255.
  Image with_alpha(11, 3, 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 11; ++x) {
      for (int c = 0; c < 3; ++c) with_alpha.at(x, y, c) = expected.at(x, y, c);
      with_alpha.at(x, y, 3) = 255;
    }
  // The picture is enlarged in one direction and shrunk in the other, so both kinds of weights
  // must keep the alpha at exactly 255.
  EXPECT_TRUE(ResampleHermiteWithAlpha(bitmap, 11, 3));
  EXPECT_TRUE(SamePixels(bitmap, with_alpha));
}

// Spare cores of a run take bands of rows; the result is the reference's all the same.
TEST(ResampleHermite, BandsOnSpareCoresGiveTheSamePixels) {
  // The height grows from 29 to 41 while the width shrinks, so the two passes handle different
  // numbers of rows.
  const Bitmap source = PatternBitmap(37, 29, 24, 3);
  const Image expected = ReferenceHermite(ToImage(source), 13, 41);
  // Offered just for the one call, after the reference has been worked out on its own.
  OfferSpareCores(3);
  Bitmap resampled = source.Clone();
  const bool done = ResampleHermite(resampled, 13, 41);
  // The number must match the offer. The cores are withdrawn before the checks, so that later
  // tests do not run with them.
  WithdrawSpareCores(3);
  EXPECT_TRUE(done);
  EXPECT_TRUE(SamePixels(resampled, expected));
}

}  // namespace
}  // namespace zelu
