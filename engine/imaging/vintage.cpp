#include "engine/imaging/vintage.h"

#include <algorithm>

#include "engine/imaging/pixel_tables.h"

namespace zelu {

namespace {

// The tinted value of one channel for level L: the tint curve toward target with lift,
// mixed in at 140/255.
std::uint8_t Tint(int level, int target, int lift) {
  const int tint =
      level == 0 ? 0 : std::min(255, std::max(0, 255 - (255 - target) * 256 / level) + lift);
  return static_cast<std::uint8_t>(level + (tint - level) * 140 / 255);
}

}  // namespace

void Vintage(Bitmap& bitmap) {
  std::array<SumTable, 3> tables;
  for (int sum = 0; sum <= kMaxChannelSum; ++sum) {
    const int level = sum / 3;
    tables[0][sum] = Tint(level, 179, 0);
    tables[1][sum] = Tint(level, 211, 5);
    tables[2][sum] = Tint(level, 225, 5);
  }
  ApplySumTables(bitmap, tables);
}

}  // namespace zelu
