#include "engine/imaging/gaussian_blur.h"

#include <algorithm>
#include <cmath>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

constexpr int kWidestReach = 100;

std::uint8_t Normalised(std::int32_t sum) {
  return static_cast<std::uint8_t>(std::min<std::int32_t>(255, (sum + 32768) >> 16));
}

// Adds weights[k] * source[x + k] to sums[x] for every k: one tap at a time over the whole
// line, so the inner loop runs along memory.
// Sixteen-bit factors (weights stay under 32768 for any deviation above 1) let the
// compiler use widening vector multiplies.
void Convolve(const std::int16_t* source, const std::vector<int>& weights,
              std::vector<std::int32_t>& sums) {
  std::fill(sums.begin(), sums.end(), 0);
  for (std::size_t k = 0; k < weights.size(); ++k) {
    const auto weight = static_cast<std::int16_t>(weights[k]);
    for (std::size_t x = 0; x < sums.size(); ++x) sums[x] += std::int32_t{weight} * source[x + k];
  }
}

}  // namespace

std::vector<int> GaussianWeights(double deviation) {
  const double spread = 2 * deviation * deviation;
  std::vector<double> g(2 * kWidestReach + 1);
  double total = 0;
  for (int d = -kWidestReach; d <= kWidestReach; ++d) {
    g[d + kWidestReach] = std::exp(-static_cast<double>(d) * d / spread);
    total += g[d + kWidestReach];
  }
  std::vector<int> weights(g.size());
  for (std::size_t i = 0; i < g.size(); ++i)
    weights[i] = static_cast<int>(RoundHalfEven(g[i] * 65536 / total));
  int reach = kWidestReach;
  while (reach > 0 && weights[kWidestReach + reach] == 0 && weights[kWidestReach - reach] == 0)
    --reach;
  return {weights.begin() + (kWidestReach - reach), weights.begin() + (kWidestReach + reach + 1)};
}

void GaussianBlur(Plane<std::uint8_t>& plane, const std::vector<int>& weights) {
  const int width = plane.width();
  const int height = plane.height();
  if (width == 0 || height == 0) return;
  const int reach = static_cast<int>(weights.size() / 2);

  // Rows: each padded with reach copies of its end values.
  std::vector<std::int16_t> padded(static_cast<std::size_t>(width) + 2 * reach);
  std::vector<std::int32_t> sums(width);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* values = plane.row(y);
    for (int i = 0; i < width + 2 * reach; ++i)
      padded[i] = values[std::clamp(i - reach, 0, width - 1)];
    Convolve(padded.data(), weights, sums);
    for (int x = 0; x < width; ++x) values[x] = Normalised(sums[x]);
  }

  // Columns, a whole row at a time so that the reads run along memory.
  const Plane<std::uint8_t> rows = plane;
  sums.assign(width, 0);
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = 0; k < static_cast<int>(weights.size()); ++k) {
      const std::uint8_t* source = rows.row(std::clamp(y + k - reach, 0, height - 1));
      const std::int32_t weight = weights[k];
      for (int x = 0; x < width; ++x) sums[x] += weight * source[x];
    }
    std::uint8_t* target = plane.row(y);
    for (int x = 0; x < width; ++x) target[x] = Normalised(sums[x]);
  }
}

}  // namespace zelu
