// Targa, uncompressed 24-bit true colour, rows stored bottom-up.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// bitmap is 24-bit. False when a side exceeds the format's 65535.
bool EncodeTarga(const Bitmap& bitmap, std::vector<std::uint8_t>& out);

}  // namespace zelu
