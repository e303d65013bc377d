// Metafile reader for both kinds, told apart by their first bytes.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// An EMF or WMF file whose picture is made of DIB records; see DecodeEmf and DecodeWmf.
bool DecodeMetafile(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
