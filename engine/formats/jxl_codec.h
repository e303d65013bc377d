// JPEG XL reading through libjxl. The codestream's own orientation is applied by the
// library; an EXIF orientation is not applied on top.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

// The picture, 24-bit, or 32-bit with straight alpha when it has an alpha channel.
bool DecodeJxl(std::span<const std::uint8_t> bytes, Bitmap& out);

// The Exif box as an APP1 payload ("Exif\0\0" and the TIFF structure); empty when the
// file is a bare codestream or has no such box.
std::vector<std::uint8_t> JxlExifBlock(std::span<const std::uint8_t> bytes);

}  // namespace zelu
