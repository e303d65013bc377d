// The device-independent bitmap shared by BMP files, icons and metafile records:
// a 40-byte info header and 24-bit rows stored bottom-up, each padded to 4 bytes.
#pragma once

#include <cstdint>

#include "engine/core/bitmap.h"
#include "engine/formats/byte_writer.h"

namespace zelu {

inline constexpr std::uint32_t kDibHeaderSize = 40;

// Bytes of the 24-bit rows of a width x height picture.
std::uint64_t DibPixelBytes(int width, int height);

// height_field is the picture height, or twice it for icons (colour rows plus mask rows).
void AppendDibHeader(ByteWriter& out, int width, int height_field, std::uint32_t image_bytes,
                     int pixels_per_metre_x = 0, int pixels_per_metre_y = 0);

// Appends the rows of a 24-bit bitmap, bottom row first.
void AppendDibRows(ByteWriter& out, const Bitmap& bitmap);

// Dots per inch to pixels per metre, rounded to nearest; 0 stays 0.
int DotsPerInchToPerMetre(int dots_per_inch);

}  // namespace zelu
