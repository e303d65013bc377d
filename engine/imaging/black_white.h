// Black and white: every pixel becomes the truncated third of its channel sum.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

void BlackWhite(Bitmap& bitmap);

}  // namespace zelu
