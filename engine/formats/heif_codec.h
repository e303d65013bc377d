// HEIF (HEIC) and AVIF reading through libheif. The container's rotation and mirroring
// (irot, imir) are applied by the library; the EXIF orientation is not applied on top, as
// the container's transform is the one that counts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/jpeg_load.h"

namespace zelu {

// The primary image, 24-bit, or 32-bit with straight alpha when it has an alpha plane.
bool DecodeHeif(std::span<const std::uint8_t> bytes, Bitmap& out);

// As DecodeHeif, but the stored thumbnail image when it has the picture's shape and
// covers the size shrink chooses (sides times eighths / 8, rounded up).
bool DecodeHeifShrunk(std::span<const std::uint8_t> bytes, JpegShrink& shrink, Bitmap& out);

// The primary image's EXIF block as an APP1 payload ("Exif\0\0" and the TIFF structure);
// empty when there is none.
std::vector<std::uint8_t> HeifExifBlock(std::span<const std::uint8_t> bytes);

}  // namespace zelu
