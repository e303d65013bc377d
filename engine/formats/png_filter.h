// PNG row filtering: each row of 8-bit RGB gets the filter (none, sub, up, average,
// Paeth) whose filtered bytes have the least sum of absolute values, as signed bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/bitmap.h"

namespace zelu {

// Bytes of one filtered row: the filter type and three bytes a pixel.
inline std::size_t FilteredRowBytes(int width) { return 1 + static_cast<std::size_t>(width) * 3; }

// Filters rows [first, last) of a 24-bit bitmap into out, FilteredRowBytes each, as
// red, green, blue. Row 0 is filtered against a row of zeros.
void FilterPngRows(const Bitmap& bitmap, int first, int last, std::uint8_t* out);

}  // namespace zelu
