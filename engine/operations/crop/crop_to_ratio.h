// Cuts the centre of a picture to an aspect ratio.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Crops bitmap to the ratio ratio_width : ratio_height, centred, an odd leftover pixel
// cut at the right or bottom. With turn, the ratio is taken in the picture's own
// orientation (landscape for a landscape picture, portrait otherwise). False, leaving the
// bitmap as it is, when the picture already has the ratio to within a pixel on each side,
// when a ratio side is not above 0, or on any failure.
bool CropToRatio(Bitmap& bitmap, int ratio_width, int ratio_height, bool turn);

}  // namespace zelu
