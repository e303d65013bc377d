// Targa reader: colour-mapped, true-colour and grey pictures, raw or run-length encoded.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Gives a 24-bit bitmap, or a 32-bit one when the picture has a used alpha channel;
// on failure `out` is left empty.
bool DecodeTarga(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
