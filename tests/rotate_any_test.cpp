#include "engine/imaging/rotate_any.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/spare_cores.h"
#include "pixel_fixtures.h"

namespace zelu {
namespace {

using testing::ColoursOf;
using testing::Nearest;
using testing::Image;
using testing::PatternBitmap;
using testing::SamePixels;
using testing::ToBitmap;
using testing::UniformBitmap;

// One quarter turn counter-clockwise: the top row becomes the left column, read upward.
Image TurnLeft(const Image& src) {
  Image out(src.height, src.width, src.channels);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      for (int c = 0; c < src.channels; ++c) out.at(y, src.width - 1 - x, c) = src.at(x, y, c);
  return out;
}

// The free rotation worked step by step: frame the picture with 3 pixels of
// background, sample every output pixel by cubic convolution (parameter -1) around the
// truncated source position, truncate, and cut the frame off. The truncation takes the
// exact value, so sums a rounding error short of a whole number count as that number.
Image ReferenceRotation(const Image& src, const int background[3], double angle) {
  Image framed(src.width + 6, src.height + 6, 3);
  for (int y = 0; y < framed.height; ++y)
    for (int x = 0; x < framed.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const bool inside = x >= 3 && y >= 3 && x < src.width + 3 && y < src.height + 3;
        framed.at(x, y, c) = inside ? src.at(x - 3, y - 3, c) : background[c];
      }
  const double theta = angle * std::numbers::pi / 180.0;
  const double cos_t = std::cos(theta);
  const double sin_t = std::sin(theta);
  const int w = framed.width;
  const int h = framed.height;
  const int out_w = Nearest(std::abs(cos_t) * (w - 1) + std::abs(sin_t) * (h - 1));
  const int out_h = Nearest(std::abs(sin_t) * (w - 1) + std::abs(cos_t) * (h - 1));
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double ox = (out_w - 1) / 2.0, oy = (out_h - 1) / 2.0;
  auto pixel = [&](int x, int y, int c) {
    return x < 0 || y < 0 || x >= w || y >= h ? background[c] : framed.at(x, y, c);
  };
  auto weights = [](double t, double out[4]) {
    out[0] = -t * (1 - t) * (1 - t);
    out[1] = 1 - 2 * t * t + t * t * t;
    out[2] = t * (1 + t - t * t);
    out[3] = -t * t * (1 - t);
  };
  Image turned(out_w, out_h, 3);
  for (int r = 0; r < out_h; ++r)
    for (int i = 0; i < out_w; ++i) {
      const double x = (i - ox) * cos_t - (r - oy) * sin_t + cx;
      const double y = (i - ox) * sin_t + (r - oy) * cos_t + cy;
      const double tx = std::trunc(x), ty = std::trunc(y);
      double wx[4], wy[4];
      weights(x - tx, wx);
      weights(y - ty, wy);
      const int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
      for (int c = 0; c < 3; ++c) {
        double value = 0;
        for (int k = 0; k < 4; ++k) {
          const int row = iy - 1 + k;
          const double along_x = wx[0] * pixel(ix - 1, row, c) + wx[1] * pixel(ix, row, c) +
                                 wx[2] * pixel(ix + 1, row, c) + wx[3] * pixel(ix + 2, row, c);
          value += wy[k] * along_x;
        }
        const double whole = std::round(value);
        if (std::abs(value - whole) < 1e-9) value = whole;
        turned.at(i, r, c) = std::clamp(static_cast<int>(std::trunc(value)), 0, 255);
      }
    }
  Image out(out_w - 6, out_h - 6, 3);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c) out.at(x, y, c) = turned.at(x + 3, y + 3, c);
  return out;
}

TEST(RotateInto, FreeAnglesMatchTheCubicSampling) {
  const double angles[] = {30.0, 45.0, -17.5, 123.4, 200.0, 1.0, 89.5, -300.25};
  const int background[3] = {0x33, 0x66, 0x99};  // blue, green, red of 0x00336699
  for (const int bits : {24, 32}) {
    const Bitmap src = PatternBitmap(7, 5, bits, 21);
    for (const double angle : angles) {
      SCOPED_TRACE(::testing::Message() << angle << " degrees, " << bits << " bits");
      Bitmap dst;
      ASSERT_TRUE(RotateInto(src, dst, 0x00336699, angle));
      EXPECT_TRUE(SamePixels(dst, ReferenceRotation(ColoursOf(src), background, angle)));
    }
  }
}

// Spare cores take pieces of rows; every row is still the reference's.
TEST(RotateInto, RowsOnSpareCoresGiveTheSamePixels) {
  const int background[3] = {0x33, 0x66, 0x99};
  const Bitmap src = PatternBitmap(90, 70, 24, 5);
  OfferSpareCores(3);
  Bitmap dst;
  const bool done = RotateInto(src, dst, 0x00336699, 30.0);
  WithdrawSpareCores(3);
  ASSERT_TRUE(done);
  ASSERT_GT(dst.height(), 64);  // more than one piece of rows
  EXPECT_TRUE(SamePixels(dst, ReferenceRotation(ColoursOf(src), background, 30.0)));
}

TEST(RotateInto, OutputSizeFollowsTheFramedPicture) {
  // 7 x 5 is framed to 13 x 11; at 30 degrees nearest(0.866 * 12 + 0.5 * 10) = 15 both
  // ways, less the two 3-pixel borders. 9 x 5 at 60 degrees: framed 15 x 11,
  // nearest(0.5 * 14 + 0.866 * 10) = 16 and nearest(0.866 * 14 + 0.5 * 10) = 17.
  // A tiny angle loses one pixel each way.
  struct Case {
    int src_width, src_height;
    double angle;
    int width, height;
  };
  const Case cases[] = {{7, 5, 30.0, 9, 9}, {9, 5, 60.0, 10, 11}, {7, 5, 0.5, 6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Bitmap dst;
    ASSERT_TRUE(RotateInto(PatternBitmap(c.src_width, c.src_height, 24, 1), dst, 0, c.angle));
    EXPECT_EQ(dst.width(), c.width);
    EXPECT_EQ(dst.height(), c.height);
  }
}

TEST(RotateInto, UniformPictureKeepsItsValueAndTheBackgroundStaysExact) {
  // White on white must stay pure white everywhere: a transparent colour has to survive.
  for (const int value : {255, 200, 1}) {
    SCOPED_TRACE(value);
    Bitmap dst;
    const std::uint32_t same_grey = 0x010101u * value;
    ASSERT_TRUE(RotateInto(UniformBitmap(40, 30, value), dst, same_grey, 33.0));
    EXPECT_TRUE(SamePixels(dst, UniformBitmap(dst.width(), dst.height(), value)));
  }
}

TEST(RotateInto, QuarterTurnsAreExact) {
  struct Case {
    double angle;
    int left_turns;
  };
  const Case cases[] = {{90, 1},  {180, 2}, {270, 3},  {-90, 3},
                        {450, 1}, {360, 0}, {-180, 2}, {-720, 0}};
  for (const int bits : {24, 32}) {
    const Bitmap src = PatternBitmap(5, 3, bits, 2);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.angle << " degrees, " << bits << " bits");
      Image expected = ColoursOf(src);
      for (int i = 0; i < c.left_turns; ++i) expected = TurnLeft(expected);
      Bitmap dst;
      ASSERT_TRUE(RotateInto(src, dst, 0xffffff, c.angle));
      EXPECT_TRUE(SamePixels(dst, expected));
    }
  }
}

TEST(RotateInto, QuarterTurnCounterClockwiseLiftsTheRightEnd) {
  Image pair(2, 1, 3);
  for (int c = 0; c < 3; ++c) pair.at(0, 0, c) = 10, pair.at(1, 0, c) = 20;
  Bitmap dst;
  ASSERT_TRUE(RotateInto(ToBitmap(pair), dst, 0, 90));
  ASSERT_EQ(dst.width(), 1);
  ASSERT_EQ(dst.height(), 2);
  EXPECT_EQ(dst.row(0)[0], 20);
  EXPECT_EQ(dst.row(1)[0], 10);
}

TEST(RotateInto, ZeroCopiesAs24Bit) {
  const Bitmap src = PatternBitmap(4, 3, 32, 6);
  Bitmap dst;
  ASSERT_TRUE(RotateInto(src, dst, 0, 0));
  EXPECT_TRUE(SamePixels(dst, ColoursOf(src)));
}

TEST(RotateBitmap, ZeroLeavesTheBitmapExactlyAsItIs) {
  Bitmap bitmap = PatternBitmap(4, 3, 32, 6);
  const Bitmap before = bitmap.Clone();
  EXPECT_TRUE(RotateBitmap(bitmap, 0, 0));
  EXPECT_TRUE(SamePixels(bitmap, before));
}

TEST(RotateBitmap, TurnsTheBitmapItself) {
  Bitmap bitmap = PatternBitmap(6, 4, 24, 9);
  const int background[3] = {255, 255, 255};
  const Image expected = ReferenceRotation(ColoursOf(bitmap), background, 330.0);
  EXPECT_TRUE(RotateBitmap(bitmap, 0xffffff, 330.0));
  EXPECT_TRUE(SamePixels(bitmap, expected));
}

TEST(RotateInto, RefusesWhatCannotBeTurned) {
  struct Case {
    int width, height;
    double angle;
  };
  const Case cases[] = {
      {0, 0, 30.0},
      {4, 4, std::numeric_limits<double>::quiet_NaN()},
      {4, 4, std::numeric_limits<double>::infinity()},
      {1, 1, 0.5},  // the turned 1 x 1 picture would be empty once the frame is cut off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " by " << c.angle);
    Bitmap dst = PatternBitmap(3, 2, 24, 1);
    const Bitmap before = dst.Clone();
    EXPECT_FALSE(RotateInto(PatternBitmap(c.width, c.height, 24, 2), dst, 0, c.angle));
    EXPECT_TRUE(SamePixels(dst, before));
  }
}

}  // namespace
}  // namespace zelu
