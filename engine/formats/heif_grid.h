// The size a HEIF or AVIF grid decodes to, read from the file's boxes before anything is
// decoded: libheif trusts the size the file states ('ispe'), while it decodes every tile
// and makes the grid's own output size.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/formats/jpeg_load.h"

namespace zelu {

// For a file whose primary image is a grid: its tiles' extent (columns times the widest
// tile, rows times the tallest) or its stated output size, whichever is larger on each
// side. Nothing for any other file, or when the boxes cannot be read.
std::optional<UprightSize> HeifGridExtent(std::span<const std::uint8_t> bytes);

}  // namespace zelu
