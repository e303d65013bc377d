// White balance from a reference colour: the reference becomes a neutral grey through a
// two-piece linear curve per channel that keeps 0 and 255 in place.
#pragma once

#include <cstdint>

#include "engine/core/bitmap.h"

namespace zelu {

void ReferenceWhiteBalance(Bitmap& bitmap, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

}  // namespace zelu
