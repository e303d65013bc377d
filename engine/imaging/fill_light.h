// Automatic fill light: an eighth of the colour-equalised picture mixed into the picture.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

void AutoFillLight(Bitmap& bitmap);

}  // namespace zelu
