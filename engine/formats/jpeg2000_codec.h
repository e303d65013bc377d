// JPEG 2000 reading with OpenJPEG: JP2 files and bare J2K codestreams.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Grey, grey with alpha, RGB and RGBA, any precision scaled to 8 bits; 32-bit BGRA when
// the picture has alpha, 24-bit otherwise.
bool DecodeJpeg2000(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
