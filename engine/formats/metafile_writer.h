// Windows metafiles that hold the picture as one stretch-DIB record drawn at the origin at
// its own size: a placeable WMF with META_STRETCHDIB, and an EMF with EMR_STRETCHDIBITS.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit. False when the picture does not fit the format's fields (WMF
// coordinates are 16-bit).
bool EncodeWmf(const Bitmap& bitmap, std::vector<std::uint8_t>& out);
bool EncodeEmf(const Bitmap& bitmap, std::vector<std::uint8_t>& out);

}  // namespace zelu
