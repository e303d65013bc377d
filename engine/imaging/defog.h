// Defog: every channel mixed with a contrast-raising blend of itself.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// strength in percent, 0 to 100.
void Defog(Bitmap& bitmap, int strength);

}  // namespace zelu
