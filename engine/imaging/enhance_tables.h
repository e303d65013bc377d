// The pieces shared by the two stretch filters: the 0.25 % tail cuts of a histogram and
// the three-point curve in 16.16 fixed point.
#pragma once

#include <cstdint>

#include "engine/imaging/pixel_tables.h"

namespace zelu {

// nearest(pixel_count / 400): how many pixels each tail may hold.
std::uint32_t TailThreshold(std::uint64_t pixel_count);

// The value below which the lower tail lies: scanning up, the value before the first at
// which the running count has reached threshold; 0 when the scan runs out.
int LowerTailCut(const Histogram& histogram, std::uint32_t threshold);
// The value above which the upper tail lies: scanning down, the value after the first at
// which the running count has reached threshold; 255 when the scan runs out.
int UpperTailCut(const Histogram& histogram, std::uint32_t threshold);

// The curve through (x0, y0), (xm, (y0 + y1) div 2) and (x1, y1) for every input value,
// two straight pieces with 16.16 slopes, clamped to 0..255.
ChannelTable ThreePointCurve(int x0, int xm, int x1, int y0, int y1);

// The stretch both filters use: the cuts of histogram give (lo, (lo + hi) div 2, hi),
// mapped to (0, 127, 255).
ChannelTable StretchCurve(const Histogram& histogram, std::uint32_t threshold);

}  // namespace zelu
