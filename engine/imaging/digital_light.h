// Digital light: a level-dependent gain that lifts the shadows (positive amount) or
// lowers the highlights (negative amount).
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Returns false and changes nothing when amount is 0.
bool DigitalLight(Bitmap& bitmap, int amount);

}  // namespace zelu
