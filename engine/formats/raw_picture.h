// Entry for camera RAW files.
#pragma once

#include <string>

#include "core/bitmap.h"

namespace zelu {

// Decodes a RAW file at the size mode (1 full, 2 half, 3 quarter, 4 eighth); true when
// the bitmap holds the picture.
bool LoadRawPicture(Bitmap& bitmap, const std::string& path, int size_mode);

}  // namespace zelu
