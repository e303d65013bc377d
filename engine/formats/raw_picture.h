// Entry for camera RAW files: the embedded preview when it is large enough, otherwise a
// half-size decode.
#pragma once

#include <string>

#include "engine/core/bitmap.h"

namespace zelu {

// Reads a RAW file as 24 bits: RawDecodeDirect, then LibRaw's own rendering as a second
// chance. LibRaw may end the process on a damaged file: the engine calls this through
// the reader process (raw_reader.h).
bool LoadRawPictureInProcess(Bitmap& bitmap, const std::string& path);

// The embedded preview when PreviewWideEnough, otherwise RawDecodeHalfSize.
bool RawDecodeDirect(Bitmap& bitmap, const std::string& path);

// Whether a preview of this width stands in for the picture of this output width: it
// must be wider than 80 % of the half-size width (5 x preview > 4 x target).
bool PreviewWideEnough(int preview_width, int output_width);

}  // namespace zelu
