// Keeps an EXIF block's pixel size (PixelXDimension, PixelYDimension) true to a JPEG
// frame turned a quarter turn without re-encoding.
#pragma once

#include <cstdint>
#include <span>

namespace zelu {

// Swaps the values of PixelXDimension and PixelYDimension in the Exif IFD of an APP1
// payload ("Exif\0\0" and the TIFF structure), in place, each tag keeping its own type
// (SHORT or LONG). False, the block untouched, when either tag is missing, is not a
// single SHORT or LONG, cannot hold the other's value, or anything lies out of range.
bool SwapExifPixelSize(std::span<std::uint8_t> app1);

}  // namespace zelu
