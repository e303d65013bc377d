/*
 * Counts byte values or maps them through prebuilt tables, walking the bitmap row by row and
 * rewriting pixels in place. Every loop steps three bytes per pixel and nothing here converts the
 * format, so callers must pass a 24-bit bitmap.
 */
#include "engine/imaging/pixel_tables.h"

namespace zelu {

std::array<Histogram, 3> CountChannels(const Bitmap& bitmap) {
  std::array<Histogram, 3> counts{};
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      ++counts[0][p[0]];
      ++counts[1][p[1]];
      ++counts[2][p[2]];
    }
  }
  return counts;
}

Histogram CountLevels(const Bitmap& bitmap) {
  Histogram counts{};
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* p = bitmap.row(y);
    // LevelOf truncates: channels 10, 20 and 31 sum to 61 and count under level 20.
    for (int x = 0; x < bitmap.width(); ++x, p += 3) ++counts[LevelOf(p)];
  }
  return counts;
}

void ApplyChannelTables(Bitmap& bitmap, const std::array<ChannelTable, 3>& tables) {
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      p[0] = tables[0][p[0]];
      p[1] = tables[1][p[1]];
      p[2] = tables[2][p[2]];
    }
  }
}

void ApplySumTables(Bitmap& bitmap, const std::array<SumTable, 3>& tables) {
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      // The sum must be taken before the first write, because p[0] is overwritten while the other
      // two channels still need the original total.
      const int sum = p[0] + p[1] + p[2];
      p[0] = tables[0][sum];
      p[1] = tables[1][sum];
      p[2] = tables[2][sum];
    }
  }
}

void ApplySumChannelTable(Bitmap& bitmap, const SumChannelTable& table) {
  for (int y = 0; y < bitmap.height(); ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      // One row serves all three channels, fixed by the sum of the unmodified pixel.
      const std::uint8_t* values = table.row(p[0] + p[1] + p[2]);
      p[0] = values[p[0]];
      p[1] = values[p[1]];
      p[2] = values[p[2]];
    }
  }
}

}  // namespace zelu
