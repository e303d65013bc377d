// Vintage: a warm sepia tint drawn from the pixel level.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

void Vintage(Bitmap& bitmap);

}  // namespace zelu
