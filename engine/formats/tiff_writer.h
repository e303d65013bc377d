// TIFF through libtiff, one page.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// compression: 0 none, 1 CCITT modified Huffman, 2 CCITT Group 3 one-dimensional,
// 3 Group 3 two-dimensional, 4 Group 4, 5 LZW, 6 PackBits, anything else none. The
// CCITT schemes code black and white only, so for them the picture is written bilevel;
// the others keep 8-bit RGB. bitmap is 24-bit; resolutions in dots per inch, stored when
// both are above 0.
bool EncodeTiff(const Bitmap& bitmap, int compression, int x_dpi, int y_dpi,
                std::vector<std::uint8_t>& out);

}  // namespace zelu
