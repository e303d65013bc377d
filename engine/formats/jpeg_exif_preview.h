// The small picture most cameras store in a JPEG's EXIF block: a thumbnail read from it
// costs a few kilobytes of decoding instead of the whole picture's entropy decoding,
// which dominates even at 1/8 scale.
#pragma once

#include <string>

#include "engine/core/bitmap.h"

namespace zelu {

// Fills out with the EXIF thumbnail of the JPEG at path, upright like the picture, when
// its long side reaches max_side and its shape is the picture's (a preview padded with
// bars to another shape is passed over); false otherwise, out then undefined.
bool LoadJpegExifPreview(const std::string& path, int max_side, Bitmap& out);

}  // namespace zelu
