#include "imaging/median_denoise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/pixel_tables.h"

namespace zelu {

namespace {

struct Offset {
  int dx;
  int dy;
};

// Windows in the order their pixels are listed; the order decides which of several pixels
// of the median level is taken.
constexpr std::array<Offset, 5> kCross3 = {{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}};
constexpr std::array<Offset, 9> kCross5 = {
    {{0, -2}, {0, -1}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}};

template <int Reach>
constexpr std::array<Offset, (2 * Reach + 1) * (2 * Reach + 1)> Block() {
  std::array<Offset, (2 * Reach + 1) * (2 * Reach + 1)> block{};
  int i = 0;
  for (int dy = -Reach; dy <= Reach; ++dy)
    for (int dx = -Reach; dx <= Reach; ++dx) block[i++] = {dx, dy};
  return block;
}

// The level at index (n - 1) div 2 of the window's levels in ascending order.
template <std::size_t N>
std::uint8_t MedianLevel(const std::array<std::uint8_t, N>& levels) {
  std::array<std::uint8_t, N> sorted = levels;
  for (std::size_t i = 1; i < N; ++i) {
    const std::uint8_t value = sorted[i];
    std::size_t j = i;
    for (; j > 0 && sorted[j - 1] > value; --j) sorted[j] = sorted[j - 1];
    sorted[j] = value;
  }
  return sorted[(N - 1) / 2];
}

// Replaces every pixel at least margin away from the border by the first window pixel
// of the median level; neighbours are read from a copy, positions beyond the border
// take the border pixel.
template <std::size_t N>
void MedianFilter(Bitmap& bitmap, const std::array<Offset, N>& window, int margin) {
  const int width = bitmap.width();
  const int height = bitmap.height();
  const Bitmap source = bitmap.Clone();
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = source.row(y);
    std::uint8_t* level = levels.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x, p += 3) level[x] = static_cast<std::uint8_t>(LevelOf(p));
  }

  std::array<const std::uint8_t*, N> pixel_rows;
  std::array<const std::uint8_t*, N> level_rows;
  std::array<int, N> columns;
  std::array<std::uint8_t, N> window_levels;
  for (int y = margin; y < height - margin; ++y) {
    for (std::size_t i = 0; i < N; ++i) {
      const int row = std::clamp(y + window[i].dy, 0, height - 1);
      pixel_rows[i] = source.row(row);
      level_rows[i] = levels.data() + static_cast<std::size_t>(row) * width;
    }
    std::uint8_t* out = bitmap.row(y);
    for (int x = margin; x < width - margin; ++x) {
      for (std::size_t i = 0; i < N; ++i) {
        columns[i] = std::clamp(x + window[i].dx, 0, width - 1);
        window_levels[i] = level_rows[i][columns[i]];
      }
      const std::uint8_t median = MedianLevel(window_levels);
      std::size_t chosen = 0;
      while (window_levels[chosen] != median) ++chosen;
      std::memcpy(out + 3 * x, pixel_rows[chosen] + 3 * columns[chosen], 3);
    }
  }
}

}  // namespace

void MedianDenoise3(Bitmap& bitmap, bool cross) {
  if (bitmap.width() < 3 || bitmap.height() < 3) return;
  if (cross) {
    MedianFilter(bitmap, kCross3, 0);
  } else {
    MedianFilter(bitmap, Block<1>(), 0);
  }
}

void MedianDenoise5(Bitmap& bitmap, bool cross) {
  if (bitmap.width() < 5 || bitmap.height() < 5) return;
  if (cross) {
    MedianFilter(bitmap, kCross5, 2);
  } else {
    MedianFilter(bitmap, Block<2>(), 2);
  }
}

}  // namespace zelu
