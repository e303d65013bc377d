// PNG reading with libpng: every bit depth, palette, grey and tRNS transparency.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// keep_alpha gives a 32-bit BGRA bitmap with straight alpha; otherwise a 24-bit bitmap,
// transparent pictures laid on white.
bool DecodePng(std::span<const std::uint8_t> bytes, Bitmap& out, bool keep_alpha);

// Whether the file carries transparency: an alpha channel or a tRNS chunk.
bool PngHasAlpha(std::span<const std::uint8_t> bytes);

}  // namespace zelu
