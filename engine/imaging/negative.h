// Negative: every channel x becomes 255 - x.
#pragma once

#include "core/bitmap.h"

namespace zelu {

void Negative(Bitmap& bitmap);

}  // namespace zelu
