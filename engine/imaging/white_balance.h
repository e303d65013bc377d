// Automatic white balance: per-channel gains from the grey-world assumption or from the
// picture's bright, unsaturated pixels.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Gains that bring the mean of every channel's non-zero values to the largest of the
// three means. Returns false, changing nothing, when a channel is 0 everywhere.
bool GrayWorldBalance(Bitmap& bitmap);

// Gains that bring the channel means of the white pixels (HSL saturation under 0.3,
// lightness over 0.7, hue outside three skin and foliage ranges) to 255. A picture
// without such pixels stays unchanged.
void AutoWhiteBalance(Bitmap& bitmap);

}  // namespace zelu
