// Interleaved RGB or RGBA rows, as the newer codec libraries hand them out, into a bitmap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bitmap.h"

namespace zelu {

// out must already have the size; 3 channels fill a 24-bit bitmap, 4 a 32-bit one.
void CopyRgbRows(const std::uint8_t* rows, std::ptrdiff_t stride, int channels, Bitmap& out);

}  // namespace zelu
