// Maps a picture onto a palette with Stucki error diffusion.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/gif_palette.h"

namespace zelu {

// Palette indexes of a 24-bit bitmap, row by row, left to right. Each pixel, plus the error
// carried to it, clamped to 0..255 per channel, takes the nearest palette colour (squared
// distance, the lower index on a tie); the difference spreads to the unvisited neighbours
// with the weights, in 42nds,
//            .  8  4
//      2  4  8  4  2
//      1  2  4  2  1
// Each pixel accumulates weight x error and receives the sum divided by 42, truncated
// toward zero. The palette holds 1 to 256 colours.
std::vector<std::uint8_t> DitherStucki(const Bitmap& bitmap,
                                       std::span<const PaletteColour> palette);

}  // namespace zelu
