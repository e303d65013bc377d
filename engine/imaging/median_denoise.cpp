#include "engine/imaging/median_denoise.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/imaging/pixel_tables.h"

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

struct Comparator {
  int low;
  int high;
};

struct SortingNetwork {
  std::array<Comparator, 256> pairs{};
  int size = 0;
};

// Batcher's odd-even merge sort for n inputs: after the comparators, position i holds the
// i-th smallest value. A median level is the same whatever sort finds it; a network has no
// branches, so it runs on many pixels at once.
constexpr SortingNetwork BatcherNetwork(int n) {
  SortingNetwork network;
  for (int p = 1; p < n; p <<= 1)
    for (int k = p; k >= 1; k >>= 1)
      for (int j = k % p; j + k < n; j += 2 * k)
        for (int i = 0; i < std::min(k, n - j - k); ++i)
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
            network.pairs[network.size++] = {i + j, i + j + k};
  return network;
}

// Pixels worked on together: the levels of one window place for this many neighbouring
// pixels lie next to each other in memory.
constexpr int kLanes = 16;
using Lanes = std::array<std::uint8_t, kLanes>;

// Replaces every pixel at least margin away from the border by the first window pixel of
// the median level; neighbours are read from a copy, positions beyond the border take the
// border pixel.
template <std::size_t N>
void MedianFilter(Bitmap& bitmap, const std::array<Offset, N>& window, int margin) {
  static constexpr SortingNetwork kNetwork = BatcherNetwork(static_cast<int>(N));
  const int width = bitmap.width();
  const int height = bitmap.height();
  int reach = 0;
  for (const Offset& o : window) reach = std::max({reach, std::abs(o.dx), std::abs(o.dy)});

  const Bitmap source = bitmap.Clone();
  // Levels of the copy, its border repeated reach times around it (and kLanes more on the
  // right, so that a group of lanes may read past the last pixel).
  const int padded_width = width + 2 * reach + kLanes;
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(padded_width) * (height + 2 * reach));
  for (int py = 0; py < height + 2 * reach; ++py) {
    const std::uint8_t* row = source.row(std::clamp(py - reach, 0, height - 1));
    std::uint8_t* level = levels.data() + static_cast<std::size_t>(py) * padded_width;
    for (int px = 0; px < padded_width; ++px)
      level[px] =
          static_cast<std::uint8_t>(LevelOf(row + 3 * std::clamp(px - reach, 0, width - 1)));
  }
  std::array<std::ptrdiff_t, N> level_offsets;
  for (std::size_t i = 0; i < N; ++i)
    level_offsets[i] = static_cast<std::ptrdiff_t>(window[i].dy) * padded_width + window[i].dx;

  std::array<const std::uint8_t*, N> pixel_rows;
  std::array<Lanes, N> lane_levels;
  std::array<Lanes, N> sorted;
  Lanes chosen;
  for (int y = margin; y < height - margin; ++y) {
    for (std::size_t i = 0; i < N; ++i)
      pixel_rows[i] = source.row(std::clamp(y + window[i].dy, 0, height - 1));
    const std::uint8_t* centre_levels =
        levels.data() + static_cast<std::size_t>(y + reach) * padded_width + reach;
    std::uint8_t* out = bitmap.row(y);
    for (int x0 = margin; x0 < width - margin; x0 += kLanes) {
      for (std::size_t i = 0; i < N; ++i)
        std::memcpy(lane_levels[i].data(), centre_levels + x0 + level_offsets[i], kLanes);
      sorted = lane_levels;
      for (int c = 0; c < kNetwork.size; ++c) {
        // Through local copies, so the compiler sees no overlap and uses vector min/max.
        const Lanes a = sorted[kNetwork.pairs[c].low];
        const Lanes b = sorted[kNetwork.pairs[c].high];
        Lanes low;
        Lanes high;
        for (int j = 0; j < kLanes; ++j) {
          low[j] = std::min(a[j], b[j]);
          high[j] = std::max(a[j], b[j]);
        }
        sorted[kNetwork.pairs[c].low] = low;
        sorted[kNetwork.pairs[c].high] = high;
      }
      const auto& median = sorted[(N - 1) / 2];
      // The first window place holding the median level, found from the back.
      chosen.fill(0);
      for (int i = static_cast<int>(N) - 1; i >= 0; --i)
        for (int j = 0; j < kLanes; ++j)
          chosen[j] = lane_levels[i][j] == median[j] ? static_cast<std::uint8_t>(i) : chosen[j];
      const int lanes = std::min(kLanes, width - margin - x0);
      for (int j = 0; j < lanes; ++j) {
        const Offset& o = window[chosen[j]];
        const int column = std::clamp(x0 + j + o.dx, 0, width - 1);
        std::memcpy(out + 3 * (x0 + j), pixel_rows[chosen[j]] + 3 * column, 3);
      }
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
