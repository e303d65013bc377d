/*
 * Supplies the integer functions that mix a picture value with a stamp value, and looks them up by
 * channel and mode. BlendFunctionFor picks from three tables, one per colour channel, built on
 * first use and then kept. The tables differ just in the last three modes, which replace a single
 * channel. Results are plain ints, and the divisions are guarded against a zero divisor.
 */
#include "engine/imaging/blend_modes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// T(i) = nearest(64 - 64 cos(i pi / 255)): a smooth step from 0 to 128.
const std::array<int, 256>& CosineTable() {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    for (int i = 0; i < 256; ++i)
      t[i] = static_cast<int>(RoundHalfEven(64.0 - 64.0 * std::cos(i * std::numbers::pi / 255.0)));
    return t;
  }();
  return table;
}

// Integer division below truncates toward zero, as the modes are defined.
int Normal(int, int b) { return b; }
// Fills the channels that modes 22 to 24 leave untouched.
int Keep(int a, int) { return a; }
int Multiply(int a, int b) { return a * b / 255; }
int Screen(int a, int b) { return 255 - (255 - a) * (255 - b) / 255; }
int Darken(int a, int b) { return std::min(a, b); }
int Lighten(int a, int b) { return std::max(a, b); }
int Difference(int a, int b) { return std::abs(a - b); }
// May leave 0..255; the caller keeps the low byte (255, 255 gives -2, stored as 254).
int Exclusion(int a, int b) { return a + b - a * b / 127; }
// Rises to 255 where a + b is 255 and falls again beyond: 200 and 100 give 255 - 45 = 210.
int Negation(int a, int b) { return 255 - std::abs(255 - a - b); }
int Interpolation(int a, int b) {
  const std::array<int, 256>& t = CosineTable();
  // Two full values add up to 128 + 128 = 256, one too many for a byte.
  return std::min(255, t[a] + t[b]);
}
// A stamp value of 128 leaves the picture unchanged; lower ones darken it and higher ones lighten
// it.
int Stamp(int a, int b) { return std::clamp(a + 2 * b - 256, 0, 255); }
int SoftLight(int a, int b) {
  // c is the multiply result; the next line moves from it towards the screen result in proportion
  // to a.
  const int c = a * b / 255;
  return c + a * (255 - (255 - a) * (255 - b) / 255 - c) / 255;
}
// The halves meet without a step: b = 127 and b = 128 both give back a. Dividing by 127 instead of
// 255 is what makes this exact.
int HardLight(int a, int b) { return b < 128 ? a * b / 127 : 255 - (255 - a) * (255 - b) / 127; }
// The test for 255 avoids a zero divisor, and it makes a full stamp value give white even over
// black.
int ColourDodge(int a, int b) { return b == 255 ? 255 : std::min(255, 256 * a / (255 - b)); }
int ColourBurn(int a, int b) { return b == 0 ? 0 : std::max(0, 255 - 256 * (255 - a) / b); }
int SoftDodge(int a, int b) {
  // Here b can be 255 when a is 0, so the divisor needs its test. Below, a + b is at least 256,
  // which makes a at least 1.
  if (a + b < 256) return b == 255 ? 255 : std::min(255, 128 * a / (255 - b));
  return std::max(0, 255 - 128 * (255 - b) / a);
}
// SoftDodge with a and b exchanged; the same reasoning keeps its divisors above zero.
int SoftBurn(int a, int b) {
  if (a + b < 256) return a == 255 ? 255 : std::min(255, 128 * b / (255 - a));
  return std::max(0, 255 - 128 * (255 - a) / b);
}
int Additive(int a, int b) { return std::min(255, a + b); }
int Subtractive(int a, int b) { return std::max(0, a + b - 255); }
int Reflect(int a, int b) { return b == 255 ? 255 : std::min(255, a * a / (255 - b)); }
// Reflect with a and b exchanged, as Heat is Freeze with them exchanged.
int Glow(int a, int b) { return a == 255 ? 255 : std::min(255, b * b / (255 - a)); }
int Freeze(int a, int b) { return b == 0 ? 0 : std::max(0, 255 - (255 - a) * (255 - a) / b); }
int Heat(int a, int b) { return a == 0 ? 0 : std::max(0, 255 - (255 - b) * (255 - b) / a); }

using ChannelTable = std::array<BlendFunction, kBlendModeCount>;

// Red, green and blue tables: modes 0 to 21 alike in all three; 22 to 24 keep the
// picture's value except in the one channel each of them takes from the stamp.
const std::array<ChannelTable, 3>& FunctionTables() {
  static const std::array<ChannelTable, 3> tables = [] {
    // The position in this list is the mode number, so the order must stay in step with
    // kBlendModeNames.
    constexpr std::array<BlendFunction, 22> kShared = {
        Normal,      Multiply,   Screen,        Darken,   Lighten,   Difference,
        Exclusion,   Negation,   Interpolation, Stamp,    SoftLight, HardLight,
        ColourDodge, ColourBurn, SoftDodge,     SoftBurn, Additive,  Subtractive,
        Reflect,     Glow,       Freeze,        Heat};
    std::array<ChannelTable, 3> t{};
    for (ChannelTable& table : t) {
      std::copy(kShared.begin(), kShared.end(), table.begin());
      // Modes 22 to 24 start as Keep in the three tables; the assignments below then let one
      // channel of each through from the stamp.
      std::fill(table.begin() + kShared.size(), table.end(), Keep);
    }
    t[static_cast<int>(BlendChannel::kRed)][22] = Normal;
    t[static_cast<int>(BlendChannel::kGreen)][23] = Normal;
    t[static_cast<int>(BlendChannel::kBlue)][24] = Normal;
    return t;
  }();
  return tables;
}

}  // namespace

BlendFunction BlendFunctionFor(BlendChannel channel, int mode) {
  // Checked before the lookup, because the array's operator[] does not test its index.
  if (mode < 0 || mode >= kBlendModeCount) return Normal;
  return FunctionTables()[static_cast<int>(channel)][mode];
}

}  // namespace zelu
