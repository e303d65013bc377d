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

// Where a carried-over block goes: a JPEG's APP1 segment holds at most 65533 bytes, the
// other containers any size.
enum class ExifContainer { kJpegSegment, kAnySize };

// A carried-over EXIF block and what it had to leave behind.
struct CarriedExif {
  std::vector<std::uint8_t> block;  // empty when there is none to carry
  std::string note;                 // why the source's block was cut or left out; empty if not
};

// The source's EXIF block as an APP1 payload ("Exif\0\0" first) for an output of the
// 24-bit bitmap written: software text replaced, the orientation OutputOrientation gives,
// pixel dimensions those of the bitmap, and a new JPEG thumbnail made with the fast
// bilinear resize. The source may be a JPEG, HEIF, AVIF, WebP or JPEG XL file
// (ReadExifBlock). No block when the source holds none; none, with a note, when it cannot
// be made to fit a JPEG marker even without its thumbnail. Only the first 64 KB of a
// larger source block can be read: what lies past it is lost, and the note says so.
CarriedExif CarriedOverExif(const std::string& source_path, const Bitmap& written,
                            const std::string& software_text, ExifContainer container);

// The orientation an output of source_path says: 1 (upright) when the loader turned the
// pixels or turns such a source by its own means; the source's own tag when the loader
// left the pixels as stored (a JPEG or WebP whose EXIF sizes do not match, which has none,
// whose software text holds "www.", or which is mirrored), so the output shows as the
// source does.
int OutputOrientation(const std::string& source_path, std::span<const std::uint8_t> block);

// The same from the source's EXIF block itself, with the orientation to write.
CarriedExif CarriedOverExifBlock(std::span<const std::uint8_t> block, const Bitmap& written,
                                 const std::string& software_text, int orientation,
                                 ExifContainer container);

}  // namespace zelu
