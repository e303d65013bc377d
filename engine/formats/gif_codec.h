// GIF reading with giflib: the first frame only.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// An animation (two frames or more) gives its first frame at the frame's own size; when
// that frame has a transparent colour, every pixel of that colour (whatever its index)
// is white. A single-frame file is drawn as a still picture: the logical screen, white,
// with the frame drawn at its offset and its transparent index left white. Palette
// indexes past the colour map are black.
bool DecodeGif(std::span<const std::uint8_t> bytes, Bitmap& out);

}  // namespace zelu
