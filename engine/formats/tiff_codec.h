// TIFF reading with libtiff: page 0, any layout libtiff can give as RGBA.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Transparent pictures are laid on white. When the horizontal and vertical resolutions
// differ (fax files), the axis of the lower resolution is stretched, nearest pixel, so
// that both become the higher one.
bool DecodeTiff(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
