// PNG, 8-bit RGB, through libpng.
#pragma once

#include <cstdint>
#include <vector>

#include "core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; compression_level 0 to 9 (values outside are clamped); resolutions in
// dots per inch, stored when both are above 0.
bool EncodePng(const Bitmap& bitmap, int compression_level, int x_dpi, int y_dpi,
               std::vector<std::uint8_t>& out);

}  // namespace zelu
