// Fast bilinear resize in 17.15 fixed point, and the exact 24-bit copy it builds on.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Resizes src into dst at width x height. A size below 3 on either side of source or
// target gets a nearest-neighbour stretch instead, and an unchanged size a plain copy;
// both keep src's pixel format (an empty source stretches to black). Otherwise dst
// becomes 24-bit and is interpolated in 17.15 fixed point, the last row and column
// interpolating backwards from the final source row and column. src is read as 24-bit
// and left unchanged; dst may be src. A negative size throws std::invalid_argument.
void ResizeBilinear(Bitmap& dst, const Bitmap& src, int width, int height);

// Resizes bitmap itself; does nothing when the size is unchanged.
void ResizeBilinearInPlace(Bitmap& bitmap, int width, int height);

// dst becomes an exact 24-bit copy of src (its alpha dropped); src is left unchanged.
void CopyBitmap24(const Bitmap& src, Bitmap& dst);

// CopyBitmap24 when width x height is src's size, else ResizeBilinear.
void ScaleInto(const Bitmap& src, Bitmap& dst, int width, int height);

}  // namespace zelu
