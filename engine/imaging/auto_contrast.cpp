/*
 * Builds a stretch curve from the histogram of pixel levels, then applies it through a table
 * indexed by channel sum and channel value.
 */
#include "engine/imaging/auto_contrast.h"

#include <algorithm>

#include "engine/imaging/enhance_tables.h"
#include "engine/imaging/pixel_tables.h"

namespace zelu {

void AutoContrast(Bitmap& bitmap) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(bitmap.width()) * bitmap.height();
  const ChannelTable level_curve = StretchCurve(CountLevels(bitmap), TailThreshold(pixels));
  // Every channel becomes c * curve(L) div L, L being the pixel's level.
  SumChannelTable table;
  for (int sum = 0; sum <= kMaxChannelSum; ++sum) {
    const int level = sum / 3;
    // Level 0 covers sums 0 to 2 and would divide by zero, so those pixels become black. A channel
    // above its pixel's level can pass 255, hence the limit.
    for (int c = 0; c <= 255; ++c)
      table.at(sum, c) =
          level == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, c * level_curve[level] / level));
  }
  ApplySumChannelTable(bitmap, table);
}

}  // namespace zelu
