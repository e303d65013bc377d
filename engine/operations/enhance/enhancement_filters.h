// The one-click enhancements by operation code (31 to 38, 51 to 55 and 57): each code
// runs one filter with fixed arguments.
#pragma once

#include "engine/batch/operation_code.h"
#include "engine/core/bitmap.h"

namespace zelu {

// Runs the filter of code on bitmap; false, with bitmap untouched, for a code not in the
// table.
bool RunEnhancementFilter(OperationCode code, Bitmap& bitmap);

// Noise removal: the 3-pixel cross when both sides are under 800 pixels, otherwise the
// 5-pixel cross.
void Denoise(Bitmap& bitmap);

}  // namespace zelu
