// PNG, 8-bit RGB: rows filtered as libpng's adaptive filtering does, the zlib stream
// deflated in bands (on a spare core each when the run has one; the bytes never depend on
// that).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; compression_level 0 to 9 (values outside are clamped); resolutions in
// dots per inch, stored when both are above 0.
bool EncodePng(const Bitmap& bitmap, int compression_level, int x_dpi, int y_dpi,
               std::vector<std::uint8_t>& out);

}  // namespace zelu
