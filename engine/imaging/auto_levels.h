// Automatic levels: the contrast stretch done on each channel by itself.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

void AutoLevels(Bitmap& bitmap);

}  // namespace zelu
