// Portable any-map in binary form: ".pbm" bilevel (P4), ".pgm" grey (P5), else colour (P6).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit; the variant follows the extension of output_path.
bool EncodePnm(const Bitmap& bitmap, std::string_view output_path, std::vector<std::uint8_t>& out);

}  // namespace zelu
