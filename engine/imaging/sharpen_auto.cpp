#include "engine/imaging/sharpen_auto.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/rounding.h"
#include "engine/imaging/gaussian_blur.h"
#include "engine/imaging/neighbour_mean_sharpen.h"
#include "engine/imaging/plane.h"
#include "engine/imaging/shen_castan.h"

namespace zelu {

namespace {

// The detector's filter reaches far; the picture is continued periodically this far on
// every side before it runs.
constexpr int kExtension = 27;
constexpr double kEdgeBlurDeviation = 4;

// The grey picture (21 R + 71 G + 8 B) div 100, continued on every side by kExtension
// pixels taken from the opposite side.
Plane<float> ExtendedGrey(const Bitmap& bitmap) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  Plane<std::uint8_t> grey(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < width; ++x, p += 3)
      grey.at(x, y) = (21 * p[2] + 71 * p[1] + 8 * p[0]) / 100;
  }
  const auto wrap = [](int i, int n) { return ((i - kExtension) % n + n) % n; };
  Plane<float> extended(width + 2 * kExtension, height + 2 * kExtension);
  std::vector<int> columns(extended.width());
  for (int x = 0; x < extended.width(); ++x) columns[x] = wrap(x, width);
  for (int y = 0; y < extended.height(); ++y) {
    const std::uint8_t* source = grey.row(wrap(y, height));
    float* target = extended.row(y);
    for (int x = 0; x < extended.width(); ++x) target[x] = source[columns[x]];
  }
  return extended;
}

// 0 on edges, 255 elsewhere, blurred; the first column and the last row never count as
// edges.
Plane<std::uint8_t> BlurredEdgeMap(const Bitmap& bitmap, double rate) {
  ShenCastanSettings settings;
  settings.ratio = rate;
  const Plane<std::uint8_t> edges = ShenCastanEdges(ExtendedGrey(bitmap), settings);
  const int width = bitmap.width();
  const int height = bitmap.height();
  Plane<std::uint8_t> map(width, height, 255);
  for (int y = 0; y < height - 1; ++y)
    for (int x = 1; x < width; ++x)
      if (edges.at(x + kExtension, y + kExtension)) map.at(x, y) = 0;
  GaussianBlur(map, GaussianWeights(kEdgeBlurDeviation));
  return map;
}

}  // namespace

bool SharpenAuto(Bitmap& bitmap, int intensity, double rate) {
  if (bitmap.empty()) return false;
  try {
    // The strength of a pixel is nearest((255 - e) / 255 x intensity), e being the
    // blurred edge map there: the full intensity on an edge, 0 far from every edge.
    Plane<std::uint8_t> strengths = BlurredEdgeMap(bitmap, rate);
    std::array<std::uint8_t, 256> strength_of_map{};
    for (int e = 0; e <= 255; ++e)
      strength_of_map[e] =
          static_cast<std::uint8_t>(RoundHalfEven((255.0 - e) / 255.0 * intensity));
    for (int y = 0; y < strengths.height(); ++y) {
      std::uint8_t* values = strengths.row(y);
      for (int x = 0; x < strengths.width(); ++x) values[x] = strength_of_map[values[x]];
    }
    SharpenFromNeighbourMean(bitmap, strengths);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace zelu
