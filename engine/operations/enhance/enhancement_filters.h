// The one-click enhancements: each catalogue row of one (codes 31 to 38, 51 to 55 and 57)
// names its filter with fixed arguments.
#pragma once

#include "engine/core/bitmap.h"
#include "engine/operations/operation_code.h"

namespace zelu {

// Runs the filter of code on bitmap; false, with bitmap untouched, for a code without one.
bool RunEnhancementFilter(OperationCode code, Bitmap& bitmap);

// Noise removal: the 3-pixel cross when both sides are under 800 pixels, otherwise the
// 5-pixel cross.
void Denoise(Bitmap& bitmap);

}  // namespace zelu
