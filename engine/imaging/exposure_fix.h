// Exposure repair: darkens the bright parts of an over-exposed picture or brightens the
// dark parts of an under-exposed one.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// strength 0 to 100. With blend, the passes of full and half strength are mixed with the
// picture; without, one pass of the strength is applied.
void ExposureFix(Bitmap& bitmap, bool over_exposed, int strength, bool blend);

}  // namespace zelu
