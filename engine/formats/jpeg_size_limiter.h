// Writes a JPEG no larger than a limit: lower quality first, then lower resolution.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/picture_writer.h"
#include "engine/imaging/resize_method.h"

namespace zelu {

// Encodes into out: at quality, then at lower qualities down to lowest_quality, then at
// smaller sizes until the bytes fit limit_kb KB (limit_kb <= 0 encodes once). The bitmap
// itself is never shrunk.
WriteResult EncodeJpegWithinLimit(const Bitmap& bitmap, const OutputFile& output, int quality,
                                  ResizeMethod resize, int lowest_quality, int limit_kb,
                                  const std::string& exif_source, const WriterSettings& settings,
                                  std::vector<std::uint8_t>& out);
// The same, written to output.
WriteResult WriteJpegWithinLimit(const Bitmap& bitmap, const OutputFile& output, int quality,
                                 ResizeMethod resize, int lowest_quality, int limit_kb,
                                 const std::string& exif_source, const WriterSettings& settings);

}  // namespace zelu
