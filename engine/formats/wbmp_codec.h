// Wireless bitmap reader: type 0, one bit per pixel.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit black-and-white bitmap; on failure `out` is left empty.
bool DecodeWbmp(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
