#include "engine/imaging/neighbour_mean_sharpen.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelu {

namespace {

// The mean looks this far left, right, up and down.
constexpr int kMeanReach = 2;
constexpr int kMostPixels = 2 * kMeanReach * 2 * kMeanReach;

// ceil(65536 / d): (sum * that) >> 16 is sum div d for every sum of at most kMostPixels
// bytes, because kMostPixels * 255 * kMostPixels < 65536.
constexpr std::array<std::uint32_t, kMostPixels + 1> kReciprocals = [] {
  std::array<std::uint32_t, kMostPixels + 1> reciprocals{};
  for (std::uint32_t d = 1; d <= kMostPixels; ++d) reciprocals[d] = (65536 + d - 1) / d;
  return reciprocals;
}();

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

}  // namespace

void SharpenFromNeighbourMean(Bitmap& bitmap, const Plane<std::uint8_t>& strengths) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  WindowSums window(width);
  std::vector<std::uint16_t> totals(3 * static_cast<std::size_t>(width));
  for (int y = 0; y < std::min(height, kMeanReach); ++y) window.Take(y, bitmap.row(y));

  for (int y = 0; y < height; ++y) {
    if (y + kMeanReach < height) window.Take(y + kMeanReach, bitmap.row(y + kMeanReach));
    const int first_row = std::max(0, y - kMeanReach);
    const int last_row = std::min(height - 1, y + kMeanReach);
    const int rows = last_row - first_row;  // the centre row is left out
    if (rows == 0) continue;                // a picture one pixel high has no window
    std::fill(totals.begin(), totals.end(), 0);
    for (int row = first_row; row <= last_row; ++row) {
      if (row == y) continue;
      const std::uint16_t* sums = window.Of(row);
      for (std::size_t i = 0; i < totals.size(); ++i) totals[i] += sums[i];
    }
    const std::uint8_t* strength = strengths.row(y);
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < width; ++x, p += 3) {
      const int k = strength[x];
      if (k == 0) continue;
      const int columns = std::min(width - 1, x + kMeanReach) - std::max(0, x - kMeanReach);
      if (columns == 0) continue;  // a picture one pixel wide has no window
      const std::uint32_t reciprocal = kReciprocals[columns * rows];
      for (int c = 0; c < 3; ++c) {
        const int value = p[c];
        const int mean = static_cast<int>((totals[3 * x + c] * reciprocal) >> 16);
        p[c] =
            static_cast<std::uint8_t>(std::clamp(((value - mean) * k + 10 * value) / 10, 0, 255));
      }
    }
  }
}

}  // namespace zelu
