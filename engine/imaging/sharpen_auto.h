// Automatic sharpening: pixels near the edges the Shen-Castan detector finds are pushed
// away from the mean of their neighbourhood, the more the closer they are to an edge.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Sharpens a 24-bit bitmap with the given intensity and edge rate (the share of pixels
// above the detector's high threshold). Returns false, leaving the bitmap unchanged, when
// it is empty or the working memory cannot be had.
bool SharpenAuto(Bitmap& bitmap, int intensity = 30, double rate = 0.035);

}  // namespace zelu
