// Counting and per-value tables for the enhancement filters: every filter that maps a
// channel value, a pixel's channel sum, or both, builds a table once and applies it here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

using Histogram = std::array<std::uint32_t, 256>;
// One 256-entry table per channel, in the bitmap's byte order: blue, green, red.
using ChannelTable = std::array<std::uint8_t, 256>;

// Largest sum of the three channels of a pixel.
inline constexpr int kMaxChannelSum = 3 * 255;
// A value per channel sum 0..765.
using SumTable = std::array<std::uint8_t, kMaxChannelSum + 1>;

// The mean level of a pixel: (R + G + B) div 3.
inline int LevelOf(const std::uint8_t* pixel) { return (pixel[0] + pixel[1] + pixel[2]) / 3; }

// Histograms of blue, green and red (index 0, 1, 2) of a 24-bit bitmap.
std::array<Histogram, 3> CountChannels(const Bitmap& bitmap);
// Histogram of the mean level of every pixel.
Histogram CountLevels(const Bitmap& bitmap);

// Every channel value c of channel k becomes tables[k][c].
void ApplyChannelTables(Bitmap& bitmap, const std::array<ChannelTable, 3>& tables);
// Every channel k of a pixel whose channel sum is s becomes tables[k][s].
void ApplySumTables(Bitmap& bitmap, const std::array<SumTable, 3>& tables);

// A value per (channel sum, channel value): entry s * 256 + c.
class SumChannelTable {
 public:
  SumChannelTable() : values_((kMaxChannelSum + 1) * 256) {}
  std::uint8_t& at(int sum, int value) { return values_[sum * 256 + value]; }
  const std::uint8_t* row(int sum) const { return values_.data() + sum * 256; }

 private:
  std::vector<std::uint8_t> values_;
};

// Every channel value c of a pixel whose channel sum is s becomes table.at(s, c).
void ApplySumChannelTable(Bitmap& bitmap, const SumChannelTable& table);

}  // namespace zelu
