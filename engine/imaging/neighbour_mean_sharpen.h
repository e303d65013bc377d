// The last stage of automatic sharpening: every pixel is pushed away from the mean of its
// neighbourhood by its own strength.
#pragma once

#include <cstdint>

#include "engine/core/bitmap.h"
#include "engine/imaging/plane.h"

namespace zelu {

// Every channel c of pixel (x, y) becomes clamp(trunc((c - m) * k / 10 + c), 0, 255), k
// being strengths(x, y) and m the channel's mean (truncated) over the unsharpened picture
// in columns max(0, x - 2) .. min(W - 1, x + 2) - 1 and rows max(0, y - 2) ..
// min(H - 1, y + 2) except row y: the window leaves out its centre row and its last
// column and row. Where that window is empty (a picture one pixel wide or high) the pixel
// stays. strengths has the bitmap's size.
void SharpenFromNeighbourMean(Bitmap& bitmap, const Plane<std::uint8_t>& strengths);

}  // namespace zelu
