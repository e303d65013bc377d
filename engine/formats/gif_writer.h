// GIF through giflib: one frame, the colours reduced to a palette with Stucki dithering.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; palette_choice as for GifPaletteFor. False when a side exceeds 65535.
bool EncodeGif(const Bitmap& bitmap, int palette_choice, std::vector<std::uint8_t>& out);

}  // namespace zelu
