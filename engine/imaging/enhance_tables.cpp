/*
 * Builds contrast-stretch lookup tables from a histogram. Two scans, one from each end, find where
 * the running count reaches the caller's threshold, and those cuts with their midpoint become the
 * input points of the curve. The curve is computed in fixed point and stored as one byte per
 * level.
 */
#include "engine/imaging/enhance_tables.h"

#include <algorithm>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// nearest(rise * 65536 / run), 0 for a vertical piece.
std::int32_t Slope(int rise, int run) {
  if (run == 0) return 0;
  return static_cast<std::int32_t>(RoundHalfEven(rise * 65536.0 / run));
}

}  // namespace

std::uint32_t TailThreshold(std::uint64_t pixel_count) {
  return static_cast<std::uint32_t>(RoundHalfEven(static_cast<double>(pixel_count) / 400.0));
}

int LowerTailCut(const Histogram& histogram, std::uint32_t threshold) {
  std::uint64_t sum = 0;
  for (int i = 0; i <= 255; ++i) {
    // The test comes before the add, so i - 1 is the level that filled the tail: with threshold 5
    // and counts 3 and 4 at levels 0 and 1, it passes at i = 2 and returns 1.
    if (sum >= threshold) return std::max(0, i - 1);
    sum += histogram[i];
  }
  return 0;
}

int UpperTailCut(const Histogram& histogram, std::uint32_t threshold) {
  std::uint64_t sum = 0;
  for (int i = 255; i >= 0; --i) {
    if (sum >= threshold) return std::min(255, i + 1);
    sum += histogram[i];
  }
  return 255;
}

ChannelTable ThreePointCurve(int x0, int xm, int x1, int y0, int y1) {
  const int ym = (y0 + y1) / 2;
  const std::int32_t s1 = Slope(ym - y0, xm - x0);
  const std::int32_t s2 = Slope(y1 - ym, x1 - xm);
  ChannelTable table{};
  for (int v = 0; v <= 255; ++v) {
    if (v == xm) {
      table[v] = static_cast<std::uint8_t>(ym);
      continue;
    }
    // 64-bit so that no input can overflow; the curve's own values fit 32 bits.
    const std::int64_t fixed =
        v < xm ? std::int64_t{v - x0} * s1 + y0 * 65536 : std::int64_t{v - xm} * s2 + ym * 65536;
    // Inputs outside x0..x1 run on along the slope and can leave 0..255; negatives become 0 before
    // the shift, which drops the fraction.
    table[v] = static_cast<std::uint8_t>(
        std::min<std::int64_t>(255, std::max<std::int64_t>(0, fixed) >> 16));
  }
  return table;
}

ChannelTable StretchCurve(const Histogram& histogram, std::uint32_t threshold) {
  const int lo = LowerTailCut(histogram, threshold);
  const int hi = UpperTailCut(histogram, threshold);
  return ThreePointCurve(lo, (lo + hi) / 2, hi, 0, 255);
}

}  // namespace zelu
