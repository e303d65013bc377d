// PCX reader: monochrome, 16-colour planar, 256-colour and 24-bit pictures.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap; on failure `out` is left empty.
bool DecodePcx(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
