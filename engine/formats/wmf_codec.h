// Windows metafile reader, with or without the placeable header, for pictures made of
// DIB records (META_DIBBITBLT, META_DIBSTRETCHBLT, META_STRETCHDIB); anything else
// that draws makes it fail.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// The picture at the placeable header's size (at 96 pixels per inch) or, without that
// header, at the window extent; white where nothing is drawn; a 24-bit bitmap. On
// failure `out` is left empty.
bool DecodeWmf(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
