// Wireless bitmap, type 0: one bit per pixel, 1 for white.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; it is reduced to black and white.
bool EncodeWbmp(const Bitmap& bitmap, std::vector<std::uint8_t>& out);

}  // namespace zelu
