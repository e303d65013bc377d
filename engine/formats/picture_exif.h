// Where a picture file keeps its EXIF block: a JPEG's APP1 segment, or the EXIF item,
// chunk or box of HEIF, AVIF, WebP and JPEG XL files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/file_types.h"

namespace zelu {

// Files of this type may hold an EXIF block ReadExifBlock finds.
bool HoldsExifBlock(FileTypeCode code);

// The block as an APP1 payload ("Exif\0\0" and the TIFF structure), empty when the file
// has none; false when the file cannot be read as its type.
bool ReadExifBlock(const std::string& path, std::vector<std::uint8_t>& block);

}  // namespace zelu
