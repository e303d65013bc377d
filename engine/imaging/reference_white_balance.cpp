#include "engine/imaging/reference_white_balance.h"

#include <algorithm>
#include <array>

#include "engine/core/rounding.h"
#include "engine/imaging/pixel_tables.h"

namespace zelu {

namespace {

// The grey the reference colour should become, by its level.
int TargetGrey(int level) {
  if (level < 21) return 0;
  if (level < 86) return 45;
  if (level < 171) return 128;
  if (level < 236) return 210;
  return 255;
}

// Values up to the reference value v are scaled toward target, those above it toward 255
// from the other end, both with 16.16 gains.
ChannelTable TwoPieceCurve(int v, int target) {
  const std::int64_t low_gain = v == 0 ? 0 : RoundHalfEven(target * 65536.0 / v);
  const std::int64_t high_gain =
      v == 255 ? 255 : RoundHalfEven((255 - target) * 65536.0 / (255 - v));
  ChannelTable table{};
  for (int x = 0; x <= 255; ++x)
    table[x] = static_cast<std::uint8_t>(x <= v ? std::min<std::int64_t>(255, (x * low_gain) >> 16)
                                                : 255 - (((255 - x) * high_gain) >> 16));
  return table;
}

}  // namespace

void ReferenceWhiteBalance(Bitmap& bitmap, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue) {
  const int target = TargetGrey((red + green + blue) / 3);
  ApplyChannelTables(bitmap, {TwoPieceCurve(blue, target), TwoPieceCurve(green, target),
                              TwoPieceCurve(red, target)});
}

}  // namespace zelu
