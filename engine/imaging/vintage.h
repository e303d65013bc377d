// Vintage: a warm sepia tint drawn from the pixel level.
#pragma once

#include "core/bitmap.h"

namespace zelu {

void Vintage(Bitmap& bitmap);

}  // namespace zelu
