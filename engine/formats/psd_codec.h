// Photoshop reader: the composite picture of 8-bit RGB, greyscale and indexed files.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap, or a 32-bit one when an RGB file's first extra channel holds
// used transparency; on failure `out` is left empty.
bool DecodePsd(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
