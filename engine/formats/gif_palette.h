// Colour palettes for GIF outputs: the 20 static colours of the Windows system palette,
// the 216-colour web palette, and palettes optimised for a picture by median cut.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

struct PaletteColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
};

std::vector<PaletteColour> SystemPalette20();
// Every mix of the channel values 0, 51, 102, 153, 204 and 255, red varying slowest.
std::vector<PaletteColour> WebPalette216();

// At most max_colours colours chosen for a 24-bit bitmap, to go into a palette beside the
// fixed colours. A picture with at most max_colours colours besides the fixed ones gets
// exactly those, in ascending order of their red, green, blue value; otherwise a median
// cut of all its colours at 5 bits per channel gives the mean colour of each box.
std::vector<PaletteColour> OptimisedColours(const Bitmap& bitmap, int max_colours,
                                            std::span<const PaletteColour> fixed);

// The palette of a GIF output by its format parameter: 0 the system palette, 1 the web
// palette, 2 an optimised 256-colour palette, anything else the system palette followed by
// 236 optimised colours.
std::vector<PaletteColour> GifPaletteFor(const Bitmap& bitmap, int palette_choice);

}  // namespace zelu
