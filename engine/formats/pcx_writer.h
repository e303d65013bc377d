// PCX (version 5, 24-bit as three 8-bit planes, run-length encoded) and DCX, the
// multi-page container, holding the one PCX page.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; resolutions in dots per inch, 0 for the default 72. False when the
// picture is wider or taller than the format's 16-bit fields allow.
bool EncodePcx(const Bitmap& bitmap, int x_dpi, int y_dpi, std::vector<std::uint8_t>& out);
bool EncodeDcx(const Bitmap& bitmap, int x_dpi, int y_dpi, std::vector<std::uint8_t>& out);

}  // namespace zelu
