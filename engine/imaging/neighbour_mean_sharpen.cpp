#include "imaging/neighbour_mean_sharpen.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelu {

namespace {

// The mean looks this far left, right, up and down.
constexpr int kMeanReach = 2;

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

}  // namespace zelu
