// WebP through libwebp: lossy at a JPEG-style quality, lossless at quality 100, with an
// EXIF chunk when one is given.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; quality 1 to 100 (values outside are clamped); exif is an APP1
// payload or empty.
bool EncodeWebp(const Bitmap& bitmap, int quality, std::span<const std::uint8_t> exif,
                std::vector<std::uint8_t>& out);

}  // namespace zelu
