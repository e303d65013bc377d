// The Shen-Castan edge detector: smoothing with the infinite symmetric exponential filter
// (ISEF), the band-limited Laplacian (smoothed minus input), its zero crossings weighted
// by an adaptive gradient, thresholds from the share of strong gradients, and hysteresis
// tracing.
#pragma once

#include <cstdint>

#include "engine/imaging/plane.h"

namespace zelu {

struct ShenCastanSettings {
  double smoothing = 0.9;   // b of the filter, 0 < b < 1
  int gradient_window = 7;  // side of the adaptive-gradient window
  double ratio = 0.035;     // share of the picture's pixels above the high threshold
  // Pixels closer than this to the border are neither candidates nor trace starts.
  int margin = 25;
};

struct EdgeThresholds {
  double low = 0;
  double high = 0;
};

// Recursive ISEF smoothing, first down the columns, then along the rows; each pass is a
// causal and an anti-causal first-order recursion, started from zero at the ends.
Plane<float> IsefSmooth(const Plane<float>& input, double smoothing);

// The gradient range of the inner pixels in 256 bins; bins are summed from the top until
// the count reaches trunc(width x height x ratio); the high threshold is the lower end of
// that bin, the low threshold half of it.
EdgeThresholds EstimateEdgeThresholds(const Plane<float>& gradients, int margin, double ratio);

// 1 on edges, 0 elsewhere. Tracing starts at every inner pixel whose gradient exceeds the
// high threshold and spreads through the eight neighbours with a non-zero gradient; a
// traced pixel is an edge when its gradient exceeds the low threshold.
Plane<std::uint8_t> TraceEdges(const Plane<float>& gradients, int margin,
                               const EdgeThresholds& thresholds);

// The edges of a grey picture, 1 on edges, 0 elsewhere, same size.
Plane<std::uint8_t> ShenCastanEdges(const Plane<float>& grey, const ShenCastanSettings& settings);

}  // namespace zelu
