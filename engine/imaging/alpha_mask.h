// Moves transparency between a 32-bit bitmap's alpha and a 24-bit grey mask whose red
// byte holds 255 - alpha, so that masks can be resampled and rotated like pictures.
#pragma once

#include "engine/core/bitmap.h"

namespace zelu {

// src becomes 32-bit (a 24-bit one opaque) and mask 24-bit of src's size; every mask
// pixel's red byte becomes 255 - alpha. Blue and green are left as they are when mask
// already had that size and format, else they are 0.
void ExtractAlphaMask(Bitmap& src32, Bitmap& mask);

// dst becomes 32-bit and mask 24-bit; a mask of another size is first resized to dst's
// with ResizeBilinearInPlace. Every alpha byte then becomes the mask's red byte (direct)
// or 255 minus it.
void ApplyAlphaMask(Bitmap& dst32, Bitmap& mask, bool direct);

}  // namespace zelu
