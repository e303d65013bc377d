// The text renderer's own rotation of its masks: one nearest sample per output pixel in
// 16.16 fixed point, onto white.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// Turns mask counter-clockwise by angle degrees into a 24-bit bitmap of
// ((|C| w + |S| h) >> 16) x ((|S| w + |C| h) >> 16) pixels, S and C being the sine and
// cosine in 16.16. An angle of 0 copies exactly; 90 and -90 turn by exact quarter turns.
// Throws std::length_error when the result would exceed the pixel limit.
Bitmap RotateMaskNearest(const Bitmap& mask, double angle);

}  // namespace zelu
