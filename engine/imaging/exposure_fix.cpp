#include "engine/imaging/exposure_fix.h"

#include <algorithm>

#include "engine/imaging/pixel_tables.h"

namespace zelu {

namespace {

constexpr int kFullWeight = 25500;

// How strongly a pass of strength s works on a pixel of channel sum s: most on dark
// pixels, not at all on pure white.
int PixelWeight(int sum, int strength) {
  return std::min(kFullWeight, (kMaxChannelSum - sum) * (4 * strength / 10));
}

// Bright pixels move toward the square curve.
int Darken(int x, int weight) {
  const int square = x * x / 255;
  return (square * (kFullWeight - weight) + x * weight) / kFullWeight;
}

int Screen(int y) { return 2 * y - y * y / 255; }

// Dark pixels move toward the doubled screen curve.
int Brighten(int x, int weight) {
  return (Screen(Screen(x)) * weight + x * (kFullWeight - weight)) / kFullWeight;
}

// a: the darkest of the three versions, b: the half-strength pass, c: the brightest.
int Combine(int a, int b, int c) {
  if (c > 128) return (std::min(kFullWeight, 110 * c) * 67 + 450 * a + 2700 * b) / 10000;
  return (6 * a + 67 * c + 27 * b) / 100;
}

int Repair(int x, int sum, bool over_exposed, int strength, bool blend) {
  const int full = PixelWeight(sum, strength);
  if (!blend) return over_exposed ? Darken(x, full) : Brighten(x, full);
  const int half = PixelWeight(sum, strength / 2);
  if (over_exposed) return Combine(Darken(x, full), Darken(x, half), x);
  return Combine(x, Brighten(x, half), Brighten(x, full));
}

}  // namespace

void ExposureFix(Bitmap& bitmap, bool over_exposed, int strength, bool blend) {
  if (over_exposed) strength = 110 - strength;
  // Every pass and the combination depend only on the value and the pixel's channel sum.
  SumChannelTable table;
  for (int sum = 0; sum <= kMaxChannelSum; ++sum)
    for (int x = 0; x <= 255; ++x)
      table.at(sum, x) = static_cast<std::uint8_t>(Repair(x, sum, over_exposed, strength, blend));
  ApplySumChannelTable(bitmap, table);
}

}  // namespace zelu
