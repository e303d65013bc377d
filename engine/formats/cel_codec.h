// Autodesk Animator cell reader (".cel", ".pic"): 8-bit pictures with their palette.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap; on failure `out` is left empty.
bool DecodeCel(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
