// Turns a 32-bit picture with straight alpha into the 24-bit working form, laid on white.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Each colour c of alpha a becomes (c * a + 255 * (255 - a) + 127) / 255; a 24-bit
// bitmap is left as it is.
void FlattenOntoWhite(Bitmap& bitmap);

}  // namespace zelu
