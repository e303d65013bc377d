#include "engine/operations/watermark/blend_stamp.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/colour_text.h"
#include "engine/core/rounding.h"
#include "engine/imaging/blend_modes.h"

namespace zelu {

namespace {

// The part of a w x h area placed at (x, y) that lies inside the target.
struct Overlap {
  int left = 0, top = 0, right = 0, bottom = 0;  // target pixels, right and bottom excluded
  bool empty() const { return left >= right || top >= bottom; }
};

Overlap OverlapOf(const Bitmap& target, int x, int y, int width, int height) {
  return {std::max(x, 0), std::max(y, 0), std::min(x + width, target.width()),
          std::min(y + height, target.height())};
}

// Each channel v under shadow strength h = max(0, red - u) becomes
// (v (256 - h) + colour h) >> 8.
void DrawShadow(Bitmap& target, const Bitmap& mask, int x, int y, int u, Rgb colour) {
  const Overlap area = OverlapOf(target, x, y, mask.width(), mask.height());
  if (area.empty()) return;
  const std::array<int, 3> shade = {colour.blue, colour.green, colour.red};
  for (int ty = area.top; ty < area.bottom; ++ty) {
    const std::uint8_t* in = mask.row(ty - y) + 3 * (area.left - x);
    std::uint8_t* out = target.row(ty) + 3 * area.left;
    for (int tx = area.left; tx < area.right; ++tx, in += 3, out += 3) {
      const int h = std::max(0, in[2] - u);
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>((out[c] * (256 - h) + shade[c] * h) >> 8);
    }
  }
}

// Each channel v under stamp value s with weight w = max(0, alpha - u) becomes
// (w f(v, s) + v (256 - w)) >> 8, f the mode's function for that channel.
void DrawStamp(Bitmap& target, const Bitmap& stamp, int x, int y, int u, int mode) {
  const Overlap area = OverlapOf(target, x, y, stamp.width(), stamp.height());
  // Blue, green, red: the byte order of the pixels.
  const std::array<BlendFunction, 3> blend = {BlendFunctionFor(BlendChannel::kBlue, mode),
                                              BlendFunctionFor(BlendChannel::kGreen, mode),
                                              BlendFunctionFor(BlendChannel::kRed, mode)};
  for (int ty = area.top; ty < area.bottom; ++ty) {
    const std::uint8_t* in = stamp.row(ty - y) + 4 * (area.left - x);
    std::uint8_t* out = target.row(ty) + 3 * area.left;
    for (int tx = area.left; tx < area.right; ++tx, in += 4, out += 3) {
      const int w = std::max(0, in[3] - u);
      if (w == 0) continue;
      for (int c = 0; c < 3; ++c) {
        const int blended = blend[c](out[c], in[c]) & 0xFF;
        out[c] = static_cast<std::uint8_t>((w * blended + out[c] * (256 - w)) >> 8);
      }
    }
  }
}

}  // namespace

void BlendStamp(Bitmap& target, BuiltStamp& built, double scale, int x, int y,
                const StampEffects& effects) {
  Bitmap& stamp = built.stamp;
  if (stamp.empty() || OverlapOf(target, x, y, stamp.width(), stamp.height()).empty()) return;
  target.ConvertTo24();
  stamp.ConvertTo32();

  // A hand-written transparency outside 0..100 is held to that range.
  const int u =
      effects.transparency_on
          ? static_cast<int>(RoundHalfEven(std::clamp(effects.transparency, 0, 100) * 255 / 100.0))
          : 0;

  const Bitmap& mask = built.shadow_mask;
  if (effects.shadow_on && !mask.empty()) {
    const int border = (mask.width() - stamp.width()) / 2;
    const int dx = static_cast<int>(RoundHalfEven((effects.shadow_x - border) * scale));
    const int dy = static_cast<int>(RoundHalfEven((effects.shadow_y - border) * scale));
    DrawShadow(target, mask, x + dx, y + dy, u, ResolveColour(effects.shadow_colour));
  }
  DrawStamp(target, stamp, x, y, u, effects.mode);
}

}  // namespace zelu
