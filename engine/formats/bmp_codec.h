// Windows bitmap reader: BMP files, packed DIBs and the DIBs held by metafile records.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// A ".bmp", ".dib" or ".rle" file: a file header and a DIB, or a packed DIB alone.
// Gives a 24-bit bitmap; on failure `out` is left empty.
bool DecodeBmp(std::span<const std::uint8_t> bytes, Bitmap& out);

// A packed DIB: header, colour masks and palette, then the pixel bits.
bool DecodePackedDib(std::span<const std::uint8_t> dib, Bitmap& out);

// A DIB whose header (with its masks and palette) and pixel bits are stored apart.
bool DecodeDib(std::span<const std::uint8_t> header, std::span<const std::uint8_t> bits,
               Bitmap& out);

struct DibShape {
  int width = 0;
  int height = 0;
  bool bottom_up = true;            // rows stored bottom row first
  std::uint64_t header_length = 0;  // header, masks and palette: where a packed DIB's bits start
};

// The size and row order a DIB header declares; false when it is not a usable header.
bool ReadDibShape(std::span<const std::uint8_t> header, DibShape& shape);

}  // namespace zelu
