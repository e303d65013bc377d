// The one way pictures are read: any supported file into the 24-bit working bitmap.
// Safe to call from several threads at once; no reader shares state between calls.
#pragma once

#include <string>

#include "engine/core/bitmap.h"
#include "engine/formats/jpeg_load.h"

namespace zelu {

// Size modes: 1 full size, 2 half, 3 quarter, 4 eighth (JPEG and RAW only; other
// formats always load at full size).
// Empties the bitmap, then fills it; true when a picture of width and height above 0
// was read. A JPEG is stood upright by its EXIF orientation. On false the bitmap is
// empty and reason, when given, says why (not a regular file, unsupported format, larger
// than the pixel limit, damaged, a system error). Only regular files are read.
bool LoadPicture(Bitmap& bitmap, const std::string& path, int size_mode,
                 std::string* reason = nullptr);

// As LoadPicture at full size, a JPEG read at the scale shrink chooses (a WebP decoded
// to that size, a HEIF or AVIF from its stored thumbnail when that is large enough);
// shrink.full_size gets the upright size the full-size load gives (for other files, the
// size read).
bool LoadPictureShrunk(Bitmap& bitmap, const std::string& path, JpegShrink& shrink,
                       std::string* reason = nullptr);

// The picture's size: a JPEG's from its header alone, other files by loading them;
// ".swf" files and unreadable files give false.
bool PictureSize(const std::string& path, int* width, int* height);

// Whether the file carries camera metadata: JPEG, HEIF, AVIF, WebP and JPEG XL files by
// their EXIF block, RAW files when LibRaw identifies them; every other file gives false.
bool HasExif(const std::string& path);

}  // namespace zelu
