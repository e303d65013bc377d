// Writes a JPEG no larger than a limit: lower quality first, then lower resolution.
#pragma once

#include <string>

#include "core/bitmap.h"
#include "formats/picture_writer.h"

namespace zelu {

// resize_choice: 0 fast (bilinear), otherwise filtered (Hermite). limit_kb <= 0 writes once.
// The bitmap itself is never shrunk.
WriteResult WriteJpegWithinLimit(const Bitmap& bitmap, const std::string& output_path, int quality,
                          int resize_choice, int lowest_quality, int limit_kb,
                          const std::string& exif_source, const WriterSettings& settings);

}  // namespace zelu
