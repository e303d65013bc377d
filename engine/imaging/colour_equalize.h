// Colour equalisation: histogram equalisation of each channel by itself.
#pragma once

#include <array>

#include "engine/core/bitmap.h"
#include "engine/imaging/pixel_tables.h"

namespace zelu {

// The equalisation table of each channel (blue, green, red); the bitmap must not be empty.
std::array<ChannelTable, 3> EqualizeTables(const Bitmap& bitmap);

// Returns false and changes nothing for an empty bitmap.
bool ColorEqualize(Bitmap& bitmap);

}  // namespace zelu
