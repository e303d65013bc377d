#include "imaging/sharpen_auto.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <vector>

#include "core/rounding.h"
#include "imaging/gaussian_blur.h"
#include "imaging/plane.h"
#include "imaging/shen_castan.h"

namespace zelu {

namespace {

// The detector's filter reaches far; the picture is continued periodically this far on
// every side before it runs.
constexpr int kExtension = 27;
constexpr double kEdgeBlurDeviation = 4;
// The neighbourhood mean looks this far left, right, up and down.
constexpr int kMeanReach = 2;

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
  for (int y = 0; y < extended.height(); ++y) {
    const std::uint8_t* source = grey.row(wrap(y, height));
    float* target = extended.row(y);
    for (int x = 0; x < extended.width(); ++x) target[x] = source[wrap(x, width)];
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

// Channel sums of the rows y - 2 .. y + 2 of the unsharpened picture, each over the
// columns max(0, x - 2) .. min(W - 1, x + 2) - 1: the window leaves out its last column.
// Kept for five rows at a time, so rows can be sharpened in place once their sums are in.
class WindowSums {
 public:
  explicit WindowSums(int width)
      : width_(width), prefix_(3 * (static_cast<std::size_t>(width) + 1)) {
    for (auto& sums : rows_) sums.resize(3 * static_cast<std::size_t>(width));
  }

  void Take(int y, const std::uint8_t* row) {
    std::uint16_t* sums = rows_[y % kRows].data();
    for (int x = 0; x < width_; ++x)
      for (int c = 0; c < 3; ++c) prefix_[3 * (x + 1) + c] = prefix_[3 * x + c] + row[3 * x + c];
    for (int x = 0; x < width_; ++x) {
      const int first = 3 * std::max(0, x - kMeanReach);
      const int end = 3 * std::min(width_ - 1, x + kMeanReach);
      for (int c = 0; c < 3; ++c)
        sums[3 * x + c] = static_cast<std::uint16_t>(prefix_[end + c] - prefix_[first + c]);
    }
  }

  const std::uint16_t* Of(int y) const { return rows_[y % kRows].data(); }

 private:
  static constexpr int kRows = 2 * kMeanReach + 1;
  int width_;
  std::vector<int> prefix_;
  std::array<std::vector<std::uint16_t>, kRows> rows_;
};

// Every channel c becomes clamp(trunc((c - m) * k / 10 + c), 0, 255), with k the
// strength of the pixel and m the channel's mean over the window of the unsharpened
// picture; the window's rows y - 2 .. y + 2 leave out row y itself.
void SharpenRows(Bitmap& bitmap, const Plane<std::uint8_t>& strengths) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  WindowSums window(width);
  for (int y = 0; y < std::min(height, kMeanReach); ++y) window.Take(y, bitmap.row(y));

  for (int y = 0; y < height; ++y) {
    if (y + kMeanReach < height) window.Take(y + kMeanReach, bitmap.row(y + kMeanReach));
    const int first_row = std::max(0, y - kMeanReach);
    const int last_row = std::min(height - 1, y + kMeanReach);
    const std::uint8_t* strength = strengths.row(y);
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < width; ++x, p += 3) {
      const int k = strength[x];
      if (k == 0) continue;
      const int count = (std::min(width - 1, x + kMeanReach) - std::max(0, x - kMeanReach)) *
                        (last_row - first_row);
      if (count == 0) continue;  // a picture one pixel wide or high has no window
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int row = first_row; row <= last_row; ++row)
          if (row != y) sum += window.Of(row)[3 * x + c];
        const int value = p[c];
        const int mean = sum / count;
        p[c] =
            static_cast<std::uint8_t>(std::clamp(((value - mean) * k + 10 * value) / 10, 0, 255));
      }
    }
  }
}

}  // namespace

bool SharpenAuto(Bitmap& bitmap, int intensity, double rate) {
  if (bitmap.empty()) return false;
  try {
    Plane<std::uint8_t> strengths = BlurredEdgeMap(bitmap, rate);
    std::array<std::uint8_t, 256> strength_of_map{};
    for (int e = 0; e <= 255; ++e)
      strength_of_map[e] =
          static_cast<std::uint8_t>(RoundHalfEven((255.0 - e) / 255.0 * intensity));
    for (int y = 0; y < strengths.height(); ++y) {
      std::uint8_t* values = strengths.row(y);
      for (int x = 0; x < strengths.width(); ++x) values[x] = strength_of_map[values[x]];
    }
    SharpenRows(bitmap, strengths);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace zelu
