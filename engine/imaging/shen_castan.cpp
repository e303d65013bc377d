#include "engine/imaging/shen_castan.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelu {

namespace {

// Gains of the two recursions of the ISEF: y = causal + anti-causal shifted by one, so
// the centre sample is counted once.
struct IsefGains {
  explicit IsefGains(double b)
      : decay(static_cast<float>(b)),
        causal(static_cast<float>((1 - b) / (1 + b))),
        anti_causal(static_cast<float>(b * (1 - b) / (1 + b))) {}
  float decay;
  float causal;
  float anti_causal;
};

// Down the columns, a whole row at a time: out first holds the causal part, then the
// anti-causal part of the row below is added while it is carried upwards.
void SmoothColumns(const Plane<float>& in, Plane<float>& out, const IsefGains& gains) {
  const int width = in.width();
  const int height = in.height();
  for (int x = 0; x < width; ++x) out.at(x, 0) = gains.causal * in.at(x, 0);
  for (int y = 1; y < height; ++y) {
    const float* source = in.row(y);
    const float* above = out.row(y - 1);
    float* target = out.row(y);
    for (int x = 0; x < width; ++x) target[x] = gains.causal * source[x] + gains.decay * above[x];
  }
  std::vector<float> carried(width);
  for (int x = 0; x < width; ++x) carried[x] = gains.anti_causal * in.at(x, height - 1);
  for (int y = height - 2; y >= 0; --y) {
    const float* source = in.row(y);
    float* target = out.row(y);
    for (int x = 0; x < width; ++x) {
      target[x] += carried[x];
      carried[x] = gains.anti_causal * source[x] + gains.decay * carried[x];
    }
  }
}

// Along every row, in place.
void SmoothRows(Plane<float>& plane, const IsefGains& gains) {
  const int width = plane.width();
  std::vector<float> causal(width);
  for (int y = 0; y < plane.height(); ++y) {
    float* values = plane.row(y);
    causal[0] = gains.causal * values[0];
    for (int x = 1; x < width; ++x)
      causal[x] = gains.causal * values[x] + gains.decay * causal[x - 1];
    float carried = gains.anti_causal * values[width - 1];
    values[width - 1] = causal[width - 1];
    for (int x = width - 2; x >= 0; --x) {
      const float input = values[x];
      values[x] = causal[x] + carried;
      carried = gains.anti_causal * input + gains.decay * carried;
    }
  }
}

// 1 where the smoothed picture lies above the input (the Laplacian is positive), on the
// inner pixels only.
Plane<std::uint8_t> PositiveLaplacian(const Plane<float>& smoothed, const Plane<float>& input,
                                      int margin) {
  Plane<std::uint8_t> positive(input.width(), input.height());
  for (int y = margin; y < input.height() - margin; ++y)
    for (int x = margin; x < input.width() - margin; ++x)
      positive.at(x, y) = smoothed.at(x, y) - input.at(x, y) > 0 ? 1 : 0;
  return positive;
}

// A zero crossing of the Laplacian whose slope in the smoothed picture has the matching
// sign: the first neighbour (below, right, above, left) on the other side decides.
bool IsCandidateEdge(const Plane<std::uint8_t>& positive, const Plane<float>& smoothed, int x,
                     int y) {
  if (positive.at(x, y) != 1) return false;
  const float vertical = smoothed.at(x, y + 1) - smoothed.at(x, y - 1);
  const float horizontal = smoothed.at(x + 1, y) - smoothed.at(x - 1, y);
  if (positive.at(x, y + 1) == 0) return vertical > 0;
  if (positive.at(x + 1, y) == 0) return horizontal > 0;
  if (positive.at(x, y - 1) == 0) return vertical < 0;
  if (positive.at(x - 1, y) == 0) return horizontal < 0;
  return false;
}

// Mean of the smoothed values on the negative side of the window minus the mean on the
// positive side; an empty side has mean 0.
float AdaptiveGradient(const Plane<std::uint8_t>& positive, const Plane<float>& smoothed, int x,
                       int y, int half_window) {
  std::array<double, 2> sums{};
  std::array<int, 2> counts{};
  for (int dy = -half_window; dy <= half_window; ++dy) {
    const std::uint8_t* side = positive.row(y + dy);
    const float* values = smoothed.row(y + dy);
    for (int dx = -half_window; dx <= half_window; ++dx) {
      sums[side[x + dx]] += values[x + dx];
      ++counts[side[x + dx]];
    }
  }
  const double negative_mean = counts[0] > 0 ? sums[0] / counts[0] : 0.0;
  const double positive_mean = counts[1] > 0 ? sums[1] / counts[1] : 0.0;
  return static_cast<float>(negative_mean - positive_mean);
}

// The adaptive gradient on every candidate edge pixel, 0 elsewhere.
Plane<float> ZeroCrossingGradients(const Plane<std::uint8_t>& positive,
                                   const Plane<float>& smoothed, int margin, int window) {
  const int width = smoothed.width();
  const int height = smoothed.height();
  // Candidates read one pixel, the window half a window around the inner pixels.
  const int reach = std::max(1, window / 2);
  const int first = std::max(margin, reach);
  Plane<float> gradients(width, height);
  for (int y = first; y < height - first; ++y)
    for (int x = first; x < width - first; ++x)
      if (IsCandidateEdge(positive, smoothed, x, y))
        gradients.at(x, y) = AdaptiveGradient(positive, smoothed, x, y, window / 2);
  return gradients;
}

}  // namespace

Plane<float> IsefSmooth(const Plane<float>& input, double smoothing) {
  const IsefGains gains(smoothing);
  Plane<float> smoothed(input.width(), input.height());
  if (input.width() == 0 || input.height() == 0) return smoothed;
  SmoothColumns(input, smoothed, gains);
  SmoothRows(smoothed, gains);
  return smoothed;
}

EdgeThresholds EstimateEdgeThresholds(const Plane<float>& gradients, int margin, double ratio) {
  const int width = gradients.width();
  const int height = gradients.height();
  double low = 0;
  double high = 0;
  bool any = false;
  for (int y = margin; y < height - margin; ++y)
    for (int x = margin; x < width - margin; ++x) {
      const double value = gradients.at(x, y);
      low = any ? std::min(low, value) : value;
      high = any ? std::max(high, value) : value;
      any = true;
    }
  const double bin_width = (high - low + 1) / 256;
  std::array<long long, 256> histogram{};
  for (int y = margin; y < height - margin; ++y)
    for (int x = margin; x < width - margin; ++x)
      ++histogram[std::min(255, static_cast<int>((gradients.at(x, y) - low) / bin_width))];

  const auto wanted = static_cast<long long>(static_cast<double>(width) * height * ratio);
  int bin = 255;
  long long count = histogram[255];
  // Running out of bins leaves bin at -1: the threshold then lies below every gradient.
  while (count < wanted) {
    if (--bin < 0) break;
    count += histogram[bin];
  }
  EdgeThresholds thresholds;
  thresholds.high = low + bin * bin_width;
  thresholds.low = thresholds.high / 2;
  return thresholds;
}

Plane<std::uint8_t> TraceEdges(const Plane<float>& gradients, int margin,
                               const EdgeThresholds& thresholds) {
  const int width = gradients.width();
  const int height = gradients.height();
  enum : std::uint8_t { kUntraced = 0, kEdge = 1, kTraced = 2 };
  Plane<std::uint8_t> state(width, height, kUntraced);
  // Neighbours in the order the trace tries them: right, left, lower right, below, lower
  // left, upper left, above, upper right. Without thinning the order does not change the
  // result; an explicit stack keeps long contours off the call stack.
  static constexpr std::array<std::array<int, 2>, 8> kNeighbours = {
      {{1, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, -1}, {0, -1}, {1, -1}}};
  std::vector<std::array<int, 2>> stack;
  auto visit = [&](int x, int y) {
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    if (state.at(x, y) != kUntraced || gradients.at(x, y) == 0) return;
    state.at(x, y) = gradients.at(x, y) > thresholds.low ? kEdge : kTraced;
    stack.push_back({x, y});
  };
  for (int y = margin; y < height - margin; ++y)
    for (int x = margin; x < width - margin; ++x) {
      if (!(gradients.at(x, y) > thresholds.high)) continue;
      visit(x, y);
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (auto it = kNeighbours.rbegin(); it != kNeighbours.rend(); ++it)
          visit(px + (*it)[0], py + (*it)[1]);
      }
    }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* flags = state.row(y);
    for (int x = 0; x < width; ++x) flags[x] = flags[x] == kEdge ? 1 : 0;
  }
  return state;
}

Plane<std::uint8_t> ShenCastanEdges(const Plane<float>& grey, const ShenCastanSettings& settings) {
  const Plane<float> smoothed = IsefSmooth(grey, settings.smoothing);
  const Plane<std::uint8_t> positive = PositiveLaplacian(smoothed, grey, settings.margin);
  const Plane<float> gradients =
      ZeroCrossingGradients(positive, smoothed, settings.margin, settings.gradient_window);
  return TraceEdges(gradients, settings.margin,
                    EstimateEdgeThresholds(gradients, settings.margin, settings.ratio));
}

}  // namespace zelu
