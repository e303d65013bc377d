// Standing a JPEG upright from its EXIF orientation, and the thumbnail a camera keeps in
// the EXIF block; read with libexif.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

struct ExifOrientationFields {
  int orientation = 1;   // 1 when the tag is missing
  int image_width = 0;   // PixelXDimension, 0 when missing
  int image_height = 0;  // PixelYDimension, 0 when missing
  std::string software;
};

// Reads the fields from an APP1 payload ("Exif\0\0" and the TIFF structure); false when
// libexif finds no entry in it.
bool ReadExifOrientationFields(std::span<const std::uint8_t> app1, ExifOrientationFields& fields);

// True when the block holds at least one EXIF entry libexif can read.
bool HasReadableExif(std::span<const std::uint8_t> app1);

// The orientation to undo: 3, 6 or 8 when the EXIF image size equals the JPEG frame
// size and the software text holds no "www." (this program's writer puts its web address
// there after turning a picture upright itself); 1 otherwise.
int UprightOrientation(const ExifOrientationFields& fields, int frame_width, int frame_height);

// The JPEG bytes of the thumbnail stored in the block; empty when there is none.
std::vector<std::uint8_t> ExifThumbnail(std::span<const std::uint8_t> app1);

// Orientation 3 turns by 180 degrees, 6 a quarter turn clockwise, 8 counter-clockwise;
// others (the mirrored ones too) leave the bitmap as it is.
void TurnUpright(Bitmap& bitmap, int orientation);

}  // namespace zelu
