// The 25 blend modes written straight from their formulas, independently of the engine's
// tables: floating-point division truncated toward zero and the cosine step rounded by
// the tests' own half-to-even helper.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "pixel_fixtures.h"

namespace zelu::testing {

// Channel indexes in pixel byte order.
inline constexpr int kBlue = 0, kGreen = 1, kRed = 2;

inline int Div(int x, int y) { return static_cast<int>(std::trunc(static_cast<double>(x) / y)); }

inline int CosineStepReference(int i) {
  return Nearest(64.0 - 64.0 * std::cos(i * std::numbers::pi / 255.0));
}

// The new value of picture value a under stamp value b in channel (byte order), before
// the low byte is taken.
inline int BlendReference(int mode, int channel, int a, int b) {
  switch (mode) {
    case 0:
      return b;
    case 1:
      return Div(a * b, 255);
    case 2:
      return 255 - Div((255 - a) * (255 - b), 255);
    case 3:
      return std::min(a, b);
    case 4:
      return std::max(a, b);
    case 5:
      return std::abs(a - b);
    case 6:
      return a + b - Div(a * b, 127);
    case 7:
      return 255 - std::abs(255 - a - b);
    case 8:
      return std::min(255, CosineStepReference(a) + CosineStepReference(b));
    case 9:
      return std::clamp(a + 2 * b - 256, 0, 255);
    case 10: {
      const int c = Div(a * b, 255);
      return c + Div(a * (255 - Div((255 - a) * (255 - b), 255) - c), 255);
    }
    case 11:
      return b < 128 ? Div(a * b, 127) : 255 - Div((255 - a) * (255 - b), 127);
    case 12:
      return b == 255 ? 255 : std::min(255, Div(256 * a, 255 - b));
    case 13:
      return b == 0 ? 0 : std::max(0, 255 - Div(256 * (255 - a), b));
    case 14:
      if (a + b < 256) return b == 255 ? 255 : std::min(255, Div(128 * a, 255 - b));
      return std::max(0, 255 - Div(128 * (255 - b), a));
    case 15:
      if (a + b < 256) return a == 255 ? 255 : std::min(255, Div(128 * b, 255 - a));
      return std::max(0, 255 - Div(128 * (255 - a), b));
    case 16:
      return std::min(255, a + b);
    case 17:
      return std::max(0, a + b - 255);
    case 18:
      return b == 255 ? 255 : std::min(255, Div(a * a, 255 - b));
    case 19:
      return a == 255 ? 255 : std::min(255, Div(b * b, 255 - a));
    case 20:
      return b == 0 ? 0 : std::max(0, 255 - Div((255 - a) * (255 - a), b));
    case 21:
      return a == 0 ? 0 : std::max(0, 255 - Div((255 - b) * (255 - b), a));
    case 22:
      return channel == kRed ? b : a;
    case 23:
      return channel == kGreen ? b : a;
    case 24:
      return channel == kBlue ? b : a;
    default:
      return b;
  }
}

// The stored byte.
inline int LowByte(int value) { return ((value % 256) + 256) % 256; }

// One channel of a stamp pixel laid over a picture pixel with weight w (alpha less the
// transparency, not below 0).
inline int WeightedBlend(int mode, int channel, int a, int b, int w) {
  return (w * LowByte(BlendReference(mode, channel, a, b)) + a * (256 - w)) >> 8;
}

}  // namespace zelu::testing
