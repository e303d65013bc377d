// Thumbnails: a picture that fits a max_side x max_side square, read the cheapest way.
// A JPEG gives the thumbnail its camera stored in the EXIF block when that is large
// enough, else it is decoded at a reduced DCT scale; a camera RAW file gives its embedded
// preview; a WebP is decoded small and a HEIF or AVIF picture gives its stored thumbnail
// when large enough; anything else is loaded whole; then the picture is reduced. Safe to call from
// several threads at once.
#pragma once

#include <string>

#include "engine/core/bitmap.h"
#include "engine/formats/jpeg_load.h"

namespace zelu {

enum class ThumbnailRoad {
  kExifPreview,  // the JPEG's EXIF thumbnail
  kScaledJpeg,   // read at ThumbnailEighths
  kShrunkRead,   // a WebP decoded small, or a HEIF or AVIF picture's stored thumbnail
  kRawPreview,   // the camera's embedded preview
  kFullLoad      // the picture loader at full size
};

struct ThumbnailResult {
  bool ok = false;
  std::string reason;  // why not, when !ok
  ThumbnailRoad road = ThumbnailRoad::kFullLoad;
  UprightSize read;  // the picture as read, before the reduction
  explicit operator bool() const { return ok; }
};

// The DCT scale, in eighths, for a JPEG whose full-size upright picture is full: the
// smallest whose long side still reaches max_side; 8 when even the full picture is
// smaller.
int ThumbnailEighths(UprightSize full, int max_side);

// A width x height picture fitted into max_side x max_side: the long side becomes
// max_side and the short one follows in proportion (nearest, at least 1); a picture that
// already fits keeps its size.
UprightSize ThumbnailSize(int width, int height, int max_side);

// Fills out with the thumbnail, 24-bit and upright by the EXIF or camera orientation as
// the loader stands pictures. A RAW preview whose long side is below max_side is passed
// over for the full load. On failure out is empty and the result says why.
ThumbnailResult LoadThumbnail(const std::string& path, int max_side, Bitmap& out);

}  // namespace zelu
