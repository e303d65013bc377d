// Noise removal by a median of pixel levels: the output pixel is the first pixel of the
// window whose level is the median level, so colours are taken whole, never mixed.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Five-pixel cross (or with cross false the 3 x 3 block) around every pixel; borders
// repeat their edge row and column. Pictures under 3 pixels on a side stay unchanged.
void MedianDenoise3(Bitmap& bitmap, bool cross);

// Nine-pixel cross of reach 2 (or with cross false the 5 x 5 block); the two-pixel border
// keeps its values. Pictures under 5 pixels on a side stay unchanged.
void MedianDenoise5(Bitmap& bitmap, bool cross);

}  // namespace zelu
