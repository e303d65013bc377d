#include "engine/imaging/digital_light.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/rounding.h"
#include "engine/imaging/pixel_tables.h"

namespace zelu {

namespace {

// 16.16 gain per level: the target level rises linearly by up to amount at the knee and
// falls back to no change at 0 and 255.
std::array<std::uint32_t, 256> GainTable(int amount) {
  const int knee = amount > 0 ? 42 : 213;
  std::array<std::uint32_t, 256> gains{};
  for (int i = 1; i <= 255; ++i) {
    const double lift = i <= knee ? static_cast<double>(amount) * i / knee
                                  : static_cast<double>(amount) * (255 - i) / (255 - knee);
    const auto target =
        static_cast<std::uint32_t>(std::clamp(i + static_cast<int>(RoundHalfEven(lift)), 0, 255));
    gains[i] = target * 65536 / i;
  }
  return gains;
}

}  // namespace

bool DigitalLight(Bitmap& bitmap, int amount) {
  if (amount == 0) return false;
  const std::array<std::uint32_t, 256> gains = GainTable(amount);
  SumChannelTable table;
  for (int sum = 0; sum <= kMaxChannelSum; ++sum) {
    const std::uint32_t gain = gains[sum / 3];
    for (std::uint32_t c = 0; c <= 255; ++c)
      table.at(sum, c) = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * gain) >> 16));
  }
  ApplySumChannelTable(bitmap, table);
  return true;
}

}  // namespace zelu
