// Windows icon (.ico) and cursor (.cur) reading: the first image of the directory.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 32-bit BGRA bitmap: PNG-compressed entries keep their alpha; DIB entries take
// it from their alpha channel (32-bit entries that use it) or from the AND mask.
// Palette indexes past the palette are black.
bool DecodeIcon(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
