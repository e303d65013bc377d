// AVIF through libheif's AV1 encoder, with an EXIF item when one is given.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; quality 1 to 100 (values outside are clamped), as for a JPEG; exif is
// an APP1 payload or empty.
bool EncodeAvif(const Bitmap& bitmap, int quality, std::span<const std::uint8_t> exif,
                std::vector<std::uint8_t>& out);

}  // namespace zelu
