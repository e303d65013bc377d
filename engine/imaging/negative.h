// Negative: every channel x becomes 255 - x.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

void Negative(Bitmap& bitmap);

}  // namespace zelu
