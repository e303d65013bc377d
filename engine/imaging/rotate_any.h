// Rotation by any angle in degrees, positive counter-clockwise: exact quarter turns for
// whole multiples of 90, otherwise cubic convolution over the picture framed in the
// background colour. Results are 24-bit.
#pragma once

#include <cstdint>

#include "engine/core/bitmap.h"

namespace zelu {

// dst becomes src turned by angle, the area the turned picture does not cover filled with
// background (0x00BBGGRR). An angle of 0 copies. Returns false, dst unchanged, for an
// empty source, an angle that is not finite, a result that would be empty or beyond the
// pixel limit, or when memory runs out.
bool RotateInto(const Bitmap& src, Bitmap& dst, std::uint32_t background, double angle);

// Turns bitmap itself; an angle of 0 leaves it exactly as it is.
bool RotateBitmap(Bitmap& bitmap, std::uint32_t background, double angle);

}  // namespace zelu
