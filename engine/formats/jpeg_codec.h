// JPEG reading with libjpeg-turbo: the header (size, components, EXIF block) and a
// decode at a DCT scale of eighths straight into 24-bit BGR rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

struct JpegHeader {
  int width = 0;
  int height = 0;
  int components = 0;
  // The first APP1 segment that starts with "Exif\0\0", that header included; empty
  // when the file has none.
  std::vector<std::uint8_t> exif;
};

bool ReadJpegHeader(std::span<const std::uint8_t> bytes, JpegHeader& header);
// Reads only as much of the file as the header needs.
bool ReadJpegHeaderFromFile(const std::string& path, JpegHeader& header);

enum class JpegStrictness {
  // Any libjpeg warning (corrupt data it recovered from) fails the decode.
  kAnyWarningFails,
  // Recovered corrupt data is accepted; a file that ends before the last row still fails.
  kTolerateCorruptData,
};

// Size of the picture decoded at scale eighths / 8: each side rounded up.
int JpegScaledSide(int side, int eighths);

// Decodes at scale eighths / 8 (1 to 8) with the fast integer DCT into a 24-bit bitmap.
// Grey, YCbCr, RGB, CMYK and YCCK pictures; refuses frames over the pixel limit.
bool DecodeJpeg(std::span<const std::uint8_t> bytes, int eighths, Bitmap& out,
                JpegStrictness strictness = JpegStrictness::kTolerateCorruptData);

}  // namespace zelu
