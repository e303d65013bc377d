// Dr. Halo CUT reader. The palette lives in a separate file that is not read, so the
// colour indexes show as grey levels.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap; on failure `out` is left empty.
bool DecodeCut(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
