// Enhanced metafile reader for pictures made of DIB records (EMR_BITBLT,
// EMR_STRETCHBLT, EMR_STRETCHDIBITS); anything else that draws makes it fail.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// The picture at the size of the header's bounds, white where nothing is drawn; a
// 24-bit bitmap. On failure `out` is left empty.
bool DecodeEmf(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
