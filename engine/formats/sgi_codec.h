// SGI image reader: verbatim and run-length encoded, 8 or 16 bits per channel,
// grey, grey with alpha, RGB and RGBA.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap, or a 32-bit one when the picture has a used alpha channel;
// on failure `out` is left empty.
bool DecodeSgi(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
