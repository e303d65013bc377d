// Automatic sharpening, stage by stage: the ISEF smoothing, the edge thresholds and the
// tracing, the Gaussian of the edge map, the push away from the neighbourhood mean, and
// the whole filter on pictures with and without edges.
#include "engine/imaging/sharpen_auto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/imaging/gaussian_blur.h"
#include "engine/imaging/neighbour_mean_sharpen.h"
#include "engine/imaging/plane.h"
#include "engine/imaging/shen_castan.h"
#include "enhance_pictures.h"

namespace zelu {
namespace {

using test::Bgr;
using test::Grey;
using test::PixelAt;

TEST(IsefSmooth, SpreadsAnImpulseExponentiallyInBothDirections) {
  // The causal and anti-causal recursions add up to (1 - b) / (1 + b) * b^|d| per
  // direction when nothing reaches the ends.
  const double b = 0.9;
  Plane<float> impulse(81, 71);
  impulse.at(40, 35) = 1000;
  const Plane<float> smoothed = IsefSmooth(impulse, b);
  const double gain = (1 - b) / (1 + b);
  for (int y = 0; y < 71; ++y)
    for (int x = 0; x < 81; ++x) {
      const double expected = 1000 * gain * gain * std::pow(b, std::abs(x - 40) + std::abs(y - 35));
      EXPECT_NEAR(smoothed.at(x, y), expected, 1e-3 + expected * 1e-4) << x << ", " << y;
    }
}

// A 20 x 20 map whose inner pixels (margin 2) hold 0 and a few chosen gradients between 0
// and 255, so the 256 bins are exactly one unit wide; the outer ring holds values the rule
// must not see.
Plane<float> ThresholdMap() {
  Plane<float> map(20, 20);
  for (int i = 0; i < 20; ++i) {
    map.at(i, 0) = 900;
    map.at(0, i) = -300;
  }
  std::vector<float> inner = {255};
  inner.insert(inner.end(), 5, 200);
  inner.insert(inner.end(), 9, 100);
  inner.push_back(100.7f);
  inner.insert(inner.end(), 20, 50);
  for (std::size_t i = 0; i < inner.size(); ++i)
    map.at(2 + static_cast<int>(i % 16), 2 + static_cast<int>(i / 16)) = inner[i];
  return map;
}

TEST(EdgeThresholds, CountTheBinsFromTheTop) {
  // trunc(20 x 20 x 0.035) = 14 pixels: 255 (1), 200 (5), then bin 100 (10) reaches 14.
  const EdgeThresholds thresholds = EstimateEdgeThresholds(ThresholdMap(), 2, 0.035);
  EXPECT_DOUBLE_EQ(thresholds.high, 100);
  EXPECT_DOUBLE_EQ(thresholds.low, 50);
  // Six pixels: the bins 255 and 200 suffice.
  EXPECT_DOUBLE_EQ(EstimateEdgeThresholds(ThresholdMap(), 2, 0.015).high, 200);
}

TEST(EdgeThresholds, RunningOutOfBinsGoesBelowTheMinimum) {
  // All 400 pixels wanted, only 256 inner ones: the bin index ends at -1.
  const EdgeThresholds thresholds = EstimateEdgeThresholds(ThresholdMap(), 2, 1.0);
  EXPECT_DOUBLE_EQ(thresholds.high, -1);
  EXPECT_DOUBLE_EQ(thresholds.low, -0.5);
}

TEST(TraceEdges, FollowsNonZeroNeighboursFromStrongPixelsAndKeepsThoseAboveLow) {
  Plane<float> map(12, 12);
  map.at(3, 3) = 150;   // start: above high
  map.at(4, 4) = 60;    // diagonal neighbour above low
  map.at(5, 5) = 30;    // traced through, below low
  map.at(6, 6) = 70;    // reached only through the weak pixel
  map.at(8, 8) = 80;    // behind a zero: not reached
  map.at(2, 3) = 60;    // on the inner border
  map.at(1, 3) = 60;    // outside the inner part, still traced
  map.at(3, 4) = -20;   // negative: traced, never an edge
  map.at(9, 3) = 90;    // above low but alone
  map.at(0, 10) = 200;  // strong but outside the inner part: no start
  const Plane<std::uint8_t> edges = TraceEdges(map, 2, {50, 100});
  const std::set<std::pair<int, int>> expected = {{3, 3}, {4, 4}, {6, 6}, {2, 3}, {1, 3}};
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(edges.at(x, y), expected.count({x, y}) ? 1 : 0) << x << ", " << y;
}

TEST(TraceEdges, LongContoursDoNotExhaustTheStack) {
  Plane<float> map(1000, 300);
  for (int y = 2; y < 298; ++y)
    for (int x = 2; x < 998; ++x) map.at(x, y) = 60;
  map.at(2, 2) = 150;
  const Plane<std::uint8_t> edges = TraceEdges(map, 2, {50, 100});
  EXPECT_EQ(edges.at(997, 297), 1);
}

TEST(GaussianWeights, DeviationFourHasSeventeenTapsEachSide) {
  // nearest(exp(-d^2 / 32) * 65536 / sum) over |d| <= 100, worked out independently.
  long double total = 0;
  for (int d = -100; d <= 100; ++d) total += std::exp(-static_cast<long double>(d * d) / 32);
  std::vector<int> expected;
  for (int d = -17; d <= 17; ++d)
    expected.push_back(static_cast<int>(
        std::llrint(std::exp(-static_cast<long double>(d * d) / 32) * 65536 / total)));
  const std::vector<int> weights = GaussianWeights(4);
  EXPECT_EQ(weights, expected);
  ASSERT_EQ(weights.size(), 35u);
  EXPECT_EQ(weights[17], 6536);
  EXPECT_EQ(weights.front(), 1);
  EXPECT_EQ(weights.back(), 1);
  int sum = 0;
  for (const int w : weights) sum += w;
  EXPECT_EQ(sum, 65536);
}

// Rows, then columns, each value (sum w(d) P(clamped) + 32768) >> 16.
Plane<std::uint8_t> PlainBlur(const Plane<std::uint8_t>& in, const std::vector<int>& w) {
  const int reach = static_cast<int>(w.size() / 2);
  Plane<std::uint8_t> rows(in.width(), in.height());
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      int sum = 0;
      for (int d = -reach; d <= reach; ++d)
        sum += w[d + reach] * in.at(std::clamp(x + d, 0, in.width() - 1), y);
      rows.at(x, y) = static_cast<std::uint8_t>((sum + 32768) >> 16);
    }
  Plane<std::uint8_t> out(in.width(), in.height());
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      int sum = 0;
      for (int d = -reach; d <= reach; ++d)
        sum += w[d + reach] * rows.at(x, std::clamp(y + d, 0, in.height() - 1));
      out.at(x, y) = static_cast<std::uint8_t>((sum + 32768) >> 16);
    }
  return out;
}

TEST(GaussianBlur, RunsRowsThenColumnsWithClampedEnds) {
  Plane<std::uint8_t> map(45, 30, 255);
  map.at(0, 0) = 0;
  map.at(20, 14) = 0;
  map.at(21, 14) = 0;
  map.at(44, 3) = 0;
  map.at(7, 29) = 10;
  const Plane<std::uint8_t> expected = PlainBlur(map, GaussianWeights(4));
  GaussianBlur(map, GaussianWeights(4));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 45; ++x) EXPECT_EQ(map.at(x, y), expected.at(x, y)) << x << ", " << y;
  EXPECT_LT(map.at(20, 14), 255);
}

// The last stage worked out pixel by pixel from the stated window.
Bitmap PlainNeighbourMeanSharpen(const Bitmap& in, const Plane<std::uint8_t>& strengths) {
  const int w = in.width();
  const int h = in.height();
  Bitmap out = in.Clone();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int xa = std::max(0, x - 2);
      const int xb = std::min(w - 1, x + 2);
      const int ya = std::max(0, y - 2);
      const int yb = std::min(h - 1, y + 2);
      const int divisor = (xb - xa) * (yb - ya);
      if (divisor == 0) continue;
      Bgr result;
      for (int k = 0; k < 3; ++k) {
        int sum = 0;
        for (int row = ya; row <= yb; ++row)
          for (int col = xa; col <= xb - 1; ++col)
            if (row != y) sum += in.row(row)[3 * col + k];
        const int m = sum / divisor;
        const int c = in.row(y)[3 * x + k];
        const double value = std::trunc(static_cast<double>(c - m) * strengths.at(x, y) / 10 + c);
        (k == 0   ? result.blue
         : k == 1 ? result.green
                  : result.red) = static_cast<int>(std::clamp(value, 0.0, 255.0));
      }
      test::SetPixel(out, x, y, result);
    }
  return out;
}

TEST(SharpenFromNeighbourMean, UsesTheWindowWithoutCentreRowAndLastColumn) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{13, 11}, {6, 2}, {2, 7}}) {
    SCOPED_TRACE(::testing::Message() << width << "x" << height);
    Bitmap bitmap = test::NoisePicture(width, height, 21);
    Plane<std::uint8_t> strengths(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        strengths.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3) % 31);
    const Bitmap expected = PlainNeighbourMeanSharpen(bitmap, strengths);
    SharpenFromNeighbourMean(bitmap, strengths);
    EXPECT_TRUE(testing::SamePixels(bitmap, expected));
  }
}

TEST(SharpenFromNeighbourMean, LeavesPicturesOnePixelWideOrHighUnchanged) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 9}, {9, 1}}) {
    Bitmap bitmap = test::NoisePicture(width, height, 22);
    const Bitmap before = bitmap.Clone();
    SharpenFromNeighbourMean(bitmap, Plane<std::uint8_t>(width, height, 30));
    EXPECT_TRUE(testing::SamePixels(bitmap, before));
  }
}

TEST(SharpenAuto, LeavesAFlatPictureUnchanged) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{70, 50}, {3, 3}, {1, 5}}) {
    Bitmap bitmap = test::PictureOf(width, height, [](int, int) { return Bgr{90, 120, 200}; });
    const Bitmap before = bitmap.Clone();
    EXPECT_TRUE(SharpenAuto(bitmap));
    EXPECT_TRUE(testing::SamePixels(bitmap, before));
  }
}

// A light square on a dark ground; the ground continues seamlessly across the picture's
// borders, so the square's sides are the only edges.
Bgr SquarePicture(int x, int y) {
  return x >= 50 && x < 70 && y >= 30 && y < 50 ? Bgr{180, 190, 200} : Bgr{50, 60, 70};
}

TEST(SharpenAuto, RaisesContrastAtAnEdgeAndNowhereFarFromIt) {
  Bitmap bitmap = test::PictureOf(120, 80, SquarePicture);
  const Bitmap before = bitmap.Clone();
  EXPECT_TRUE(SharpenAuto(bitmap));
  // Across the square's sides in its middle row and column: darker outside, lighter
  // inside.
  for (const auto& [outside, inside] :
       std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>>{{{49, 40}, {50, 40}},
                                                                        {{70, 40}, {69, 40}},
                                                                        {{60, 29}, {60, 30}},
                                                                        {{60, 50}, {60, 49}}}) {
    SCOPED_TRACE(::testing::Message() << "outside " << outside.first << ", " << outside.second);
    EXPECT_LT(PixelAt(bitmap, outside.first, outside.second).green, 60);
    EXPECT_GT(PixelAt(bitmap, inside.first, inside.second).green, 190);
  }
  // Away from the sides, nothing moves.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      const bool far =
          x < 46 || x >= 74 || y < 26 || y >= 54 || (x >= 54 && x < 66 && y >= 34 && y < 46);
      if (far) {
        EXPECT_EQ(PixelAt(bitmap, x, y), PixelAt(before, x, y)) << x << ", " << y;
      }
    }
}

TEST(SharpenAuto, IsDeterministic) {
  const Bitmap source = test::NoisePicture(90, 70, 5, 40, 220);
  Bitmap first = source.Clone();
  Bitmap second = source.Clone();
  EXPECT_TRUE(SharpenAuto(first));
  EXPECT_TRUE(SharpenAuto(second));
  EXPECT_TRUE(testing::SamePixels(first, second));
  EXPECT_FALSE(testing::SamePixels(first, source));
}

TEST(SharpenAuto, FailsOnAnEmptyPicture) {
  Bitmap empty;
  EXPECT_FALSE(SharpenAuto(empty));
}

}  // namespace
}  // namespace zelu
