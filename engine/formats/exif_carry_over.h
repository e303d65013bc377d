// The EXIF block a JPEG output takes over from its source picture, brought up to date for
// the written pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"

namespace zelu {

struct ThumbnailSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ThumbnailSize&, const ThumbnailSize&) = default;
};

// Fits a picture into 160 x 160: a picture at least as tall as wide and taller than 160
// gets height 160 and width R(160 x width / height); a wider one wider than 160 gets width
// 160 and height R(160 x height / width) (R: nearest, a half to even, at least 1); smaller
// pictures keep their size.
ThumbnailSize ExifThumbnailSize(int width, int height);

// The source's EXIF block as an APP1 payload ("Exif\0\0" first) for a JPEG of the 24-bit
// bitmap written: software text replaced, the orientation OutputOrientation gives, pixel
// dimensions those of the bitmap, and a new JPEG thumbnail
// made with the fast bilinear resize. The source may be a JPEG, HEIF, AVIF, WebP or JPEG XL
// file (ReadExifBlock). Empty when the source holds no EXIF block or the
// block cannot be made to fit a JPEG marker.
std::vector<std::uint8_t> CarriedOverExif(const std::string& source_path, const Bitmap& written,
                                          const std::string& software_text);

// The orientation an output of source_path says: 1 (upright) when the loader turned the
// pixels or turns such a source by its own means; the source's own tag when the loader
// left the pixels as stored (a JPEG or WebP whose EXIF sizes do not match, which has none,
// whose software text holds "www.", or which is mirrored), so the output shows as the
// source does.
int OutputOrientation(const std::string& source_path, std::span<const std::uint8_t> block);

// The same from the source's EXIF block itself, with the orientation to write.
std::vector<std::uint8_t> CarriedOverExifBlock(std::span<const std::uint8_t> block,
                                               const Bitmap& written,
                                               const std::string& software_text,
                                               int orientation);

}  // namespace zelu
