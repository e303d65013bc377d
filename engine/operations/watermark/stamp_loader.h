// Reading the watermark's stamp picture and finding its companion mask picture.
#pragma once

#include <string>

#include "engine/core/bitmap.h"

namespace zelu {

// Loads a stamp: Windows bitmaps (.bmp, .dib, .rle) and Photoshop files (.psd, .pdd) by
// their readers, PNG files with their transparency as a 32-bit bitmap, everything else
// through the picture loader. The result is 24-bit, or 32-bit when the file carries
// transparency. On false, stamp is empty.
bool LoadStampPicture(const std::string& path, Bitmap& stamp);

// The stamp's mask picture: its path with the extension replaced by "_mask.jpg"
// (logo.png -> logo_mask.jpg). White mask pixels make the stamp transparent.
std::string StampMaskPath(const std::string& stamp_path);

}  // namespace zelu
