// Writes a JPEG no larger than a limit: lower quality first, then lower resolution.
#pragma once

#include <string>

#include "core/bitmap.h"
#include "formats/picture_writer.h"
#include "imaging/resize_method.h"

namespace zelu {

// limit_kb <= 0 writes once. The bitmap itself is never shrunk.
WriteResult WriteJpegWithinLimit(const Bitmap& bitmap, const OutputFile& output, int quality,
                                 ResizeMethod resize, int lowest_quality, int limit_kb,
                                 const std::string& exif_source, const WriterSettings& settings);

}  // namespace zelu
