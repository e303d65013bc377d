// Decoding camera RAW files with LibRaw at half size, turned by the camera's rotation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/bitmap.h"

namespace zelu {

// LibRaw's linear 16-bit output mapped to 8 bits through RawToneTable.
bool RawDecodeHalfSize(Bitmap& bitmap, const std::string& path);

// The second attempt, on LibRaw's own rendering: camera white balance, automatic
// brightness and its standard 8-bit curve.
bool RawDecodeCameraDefaults(Bitmap& bitmap, const std::string& path);

// Linear 16-bit value to 8 bits: 255 * (v / 65535)^0.45, to the nearest integer.
const std::array<std::uint8_t, 65536>& RawToneTable();

}  // namespace zelu
