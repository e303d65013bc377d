// Portable any-map reader: P1 to P6, plain and raw, maxval up to 65535.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap, samples scaled to 8 bits; on failure `out` is left empty.
bool DecodePnm(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
