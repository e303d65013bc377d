// The embedded preview of a camera RAW file.
#pragma once

#include <string>

#include "engine/core/bitmap.h"

namespace zelu {

// Loads the camera's embedded preview into the bitmap as 24 bits, upright by the camera
// orientation. A JPEG preview is decoded at the smallest DCT scale that still covers
// target_width x target_height (the size the caller wants, upright). width and height
// receive the preview's full size, upright, whatever the scale.
bool RawPreview(Bitmap& bitmap, const std::string& path, int target_width, int target_height,
                int* width, int* height);

}  // namespace zelu
