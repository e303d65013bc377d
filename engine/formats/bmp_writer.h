// Windows bitmap, 24 bits per pixel, uncompressed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; resolutions in dots per inch, 0 for none. False when the picture is too
// large for the format's 32-bit sizes.
bool EncodeBmp(const Bitmap& bitmap, int x_dpi, int y_dpi, std::vector<std::uint8_t>& out);

}  // namespace zelu
