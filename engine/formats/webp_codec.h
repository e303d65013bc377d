// WebP reading through libwebp: still pictures (scaled while decoding when asked) and the
// first frame of an animation; stood upright by the EXIF orientation, as a JPEG is, since
// WebP has no orientation of its own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/jpeg_load.h"

namespace zelu {

// The picture, 24-bit (transparent pixels laid on white), full size.
bool DecodeWebp(std::span<const std::uint8_t> bytes, Bitmap& out);

// As DecodeWebp, a still picture decoded straight to the size shrink chooses (sides times
// eighths / 8, rounded up); an animation's first frame is laid on its canvas at that
// size.
bool DecodeWebpShrunk(std::span<const std::uint8_t> bytes, JpegShrink& shrink, Bitmap& out);

// The EXIF chunk as an APP1 payload ("Exif\0\0" and the TIFF structure); empty when none.
std::vector<std::uint8_t> WebpExifBlock(std::span<const std::uint8_t> bytes);

}  // namespace zelu
