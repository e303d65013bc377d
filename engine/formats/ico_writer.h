// Windows icon holding one square 24-bit image of 16, 24, 32, 48 or 64 pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// The largest of 16, 24, 32, 48 and 64 not above the shorter side; 16 when that is below 24.
int IconSideFor(int width, int height);

// bitmap is 24-bit; it is resized to the icon side in both directions with the fast
// bilinear resize unless it already has that size.
bool EncodeIco(const Bitmap& bitmap, std::vector<std::uint8_t>& out);

}  // namespace zelu
