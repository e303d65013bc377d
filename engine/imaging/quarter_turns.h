// Turns and mirrors by whole right angles: exact pixel permutations of a bitmap, which
// each first converts to 24 bits.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Counter-clockwise; the result is h x w, new (x, y) from old (w - 1 - y, x).
void RotateLeft90(Bitmap& bitmap);
// Clockwise; the result is h x w, new (x, y) from old (y, h - 1 - x).
void RotateRight90(Bitmap& bitmap);
// New (x, y) from old (w - 1 - x, h - 1 - y).
void Rotate180(Bitmap& bitmap);
// New (x, y) from old (w - 1 - x, y).
void MirrorLeftRight(Bitmap& bitmap);
// New (x, y) from old (x, h - 1 - y).
void FlipTopBottom(Bitmap& bitmap);

}  // namespace zelu
