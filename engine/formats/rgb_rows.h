// Interleaved RGB or RGBA rows, as the newer codec libraries take and hand them out, to
// and from the bitmap's BGR or BGRA order: the same copy with red and blue swapped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/bitmap.h"

namespace zelu {

// Copies width x height pixels of channels (3 or 4) bytes, red and blue swapped.
void CopySwappingRedBlue(const std::uint8_t* from, std::ptrdiff_t from_stride, std::uint8_t* to,
                         std::ptrdiff_t to_stride, int width, int height, int channels);

// Into out, which must already have the size; 3 channels fill a 24-bit bitmap, 4 a 32-bit one.
inline void CopyRgbRows(const std::uint8_t* rows, std::ptrdiff_t stride, int channels,
                        Bitmap& out) {
  CopySwappingRedBlue(rows, stride, out.data(), out.stride(), out.width(), out.height(), channels);
}

}  // namespace zelu
