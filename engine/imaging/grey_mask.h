// Routines on grey masks (24-bit, equal channels, 0 full coverage, 255 none) for the text
// renderer and the watermark: lighten, soften, supersample reduction, painting a colour
// through a mask, and alpha from a key colour.
#pragma once

#include <cstdint>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap becomes 24-bit; every channel c becomes clamp(c + amount, 0, 255).
void Lighten(Bitmap& bitmap, int amount);

// Passes of four-corner averaging at the distances radius, radius - 1, ..., 1 over the
// three colour channels. Each pass works in place, top to bottom and left to right, so a
// pixel reads the values already replaced before it. Returns false, changing nothing,
// when the bitmap has fewer than two rows.
bool Soften(Bitmap& bitmap, int radius);

// Reduces a grey mask drawn at factor 2, 3 or 4 times its size to (width div factor) x
// (height div factor), keeping its pixel format: each pixel is the mean of the red bytes
// of its factor x factor block, the 3 x 3 block with its top-right and bottom-left samples
// halved so that the divisor is 8. Other factors change nothing.
void ReduceGrey(Bitmap& bitmap, int factor);

// Paints a colour into target through mask placed with its top-left corner at (x, y):
// each channel t under the mask's value m of that channel becomes
// t + (255 - m) * (colour - t) / 255, the division truncating toward zero. A mask that
// starts at or beyond target's last column or row paints nothing.
void BlendThroughMask(Bitmap& target, const Bitmap& mask, int x, int y, std::uint8_t red,
                      std::uint8_t green, std::uint8_t blue);

// Gives bitmap (made 32-bit) an alpha channel from key_colour (0x00BBGGRR): pixels of
// exactly that colour get 255 when key_opaque is set, else 0, and all others the opposite.
// Then, with soften, passes of four-corner averaging over the alpha only as in Soften;
// with adjust, every alpha moves by nearest(percent * 255 / 100) toward 255 (key_opaque)
// or toward 0. Returns false, changing nothing, when either side is at most 2 * radius,
// and false on any failure.
bool KeyColourAlpha(Bitmap& bitmap, std::uint32_t key_colour, bool adjust, int percent, int radius,
                    bool soften, bool key_opaque);

}  // namespace zelu
