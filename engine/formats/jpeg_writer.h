// Baseline JPEG through libjpeg-turbo: YCbCr with both chroma channels halved in each
// direction (4:2:0), optionally carrying an EXIF block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

struct JpegOptions {
  int quality = 85;  // 1 to 100
  int x_dpi = 0;     // stored in the JFIF header when both are above 0
  int y_dpi = 0;
  // An APP1 payload beginning with "Exif\0\0"; empty for none.
  std::span<const std::uint8_t> exif;
};

// bitmap is 24-bit.
bool EncodeJpeg(const Bitmap& bitmap, const JpegOptions& options, std::vector<std::uint8_t>& out);

}  // namespace zelu
