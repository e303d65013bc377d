// Automatic contrast: stretches the mean level and scales the three channels alike, so
// hue is kept.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

void AutoContrast(Bitmap& bitmap);

}  // namespace zelu
