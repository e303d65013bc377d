// DCX reader: the first page of a multi-page PCX file.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap; on failure `out` is left empty.
bool DecodeDcx(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
