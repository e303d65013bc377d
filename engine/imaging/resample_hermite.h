// Filtered resize with the Hermite kernel: a horizontal pass into an intermediate picture,
// then a vertical pass, each channel an integer weighted mean of its source samples.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Resamples bitmap to width x height in place; a 32-bit bitmap stays 32-bit with its
// alpha resampled like the colours. A 1 x 1 picture stays as it is, and a shrink so
// strong that every weight of a pixel rounds to 0 takes the nearest source sample.
// Returns false, with the bitmap unchanged, when it is empty, the target size is below
// 1 x 1 or beyond the pixel limit, or memory runs out.
bool ResampleHermite(Bitmap& bitmap, int width, int height);

// dst becomes the 24-bit resample of src; on failure dst is unchanged.
bool ResampleHermiteInto(const Bitmap& src, Bitmap& dst, int width, int height);

// Resamples a 32-bit bitmap (a 24-bit one becomes 32-bit and opaque) keeping its
// transparency: the alpha goes through a grey mask resampled alongside.
bool ResampleHermiteWithAlpha(Bitmap& bitmap, int width, int height);

}  // namespace zelu
