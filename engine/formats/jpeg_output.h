// The picture writer's JPEG step: the source's EXIF block carried over, quality 85 unless
// a quality above 0 is asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/format_table.h"

namespace zelu {

// The EXIF source counts only when it is an existing regular file.
bool EncodeJpegOutput(const Bitmap& bitmap, const EncodeRequest& request,
                      std::vector<std::uint8_t>& out);

}  // namespace zelu
