// Colour tables and sample conversions shared by the hand-written readers.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/bitmap.h"

namespace zelu {

struct Bgr {
  std::uint8_t b = 0, g = 0, r = 0;
};

// Always 256 entries, black past the colours a file stores, so any byte indexes it safely.
using Palette = std::array<Bgr, 256>;

Palette GreyPalette();

// value / max_value as an 8-bit sample, rounded; values above max_value give 255.
inline std::uint8_t ScaleSample(std::uint32_t value, std::uint32_t max_value) {
  if (max_value == 0) return 0;
  if (value >= max_value) return 255;
  return static_cast<std::uint8_t>((std::uint64_t{value} * 255 + max_value / 2) / max_value);
}

// Makes a 32-bit bitmap 24-bit when its alpha carries no transparency: every pixel
// opaque, or every pixel 0 (writers that leave the channel unset).
void DropUnusedAlpha(Bitmap& bitmap);

}  // namespace zelu
