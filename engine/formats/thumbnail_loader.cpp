/*
 * Makes a thumbnail by trying the cheap sources first and then reducing what was read to the asked
 * size. LoadThumbnail checks max_side, has Read fill the bitmap and resamples that same bitmap to
 * the size ThumbnailSize gives. Read tries the embedded preview of a RAW or JPEG file and falls
 * back to the picture loader, which gets ThumbnailEighths as a callback to choose its scale.
 */
#include "engine/formats/thumbnail_loader.h"

#include <algorithm>

#include "engine/core/rounding.h"
#include "engine/formats/file_types.h"
#include "engine/formats/jpeg_exif_preview.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/raw_preview.h"
#include "engine/imaging/resample_hermite.h"

namespace zelu {

namespace {

// The embedded preview when its long side reaches max_side.
bool LoadRawPreview(const std::string& path, int max_side, Bitmap& out) {
  int width = 0, height = 0;
  return RawPreview(out, path, max_side, max_side, &width, &height) &&
         std::max(width, height) >= max_side;
}

ThumbnailResult Read(const std::string& path, int max_side, Bitmap& out) {
  ThumbnailResult result;
  const FileTypeCode code = FileTypeOf(path);
  if (IsRawCode(code) && LoadRawPreview(path, max_side, out)) {
    result.ok = true;
    result.road = ThumbnailRoad::kRawPreview;
    return result;
  }
  if (code == kTypeJpeg && LoadJpegExifPreview(path, max_side, out)) {
    result.ok = true;
    result.road = ThumbnailRoad::kExifPreview;
    return result;
  }
  // A missing or too small preview is no error, it just leads here. The scale is passed as a
  // callback because it depends on the full size, which is not known before the file is opened.
  JpegShrink shrink;
  shrink.choose_eighths = [max_side](UprightSize full) { return ThumbnailEighths(full, max_side); };
  result.ok = LoadPictureShrunk(out, path, shrink, &result.reason);
  const bool shrunk = UprightSize{out.width(), out.height()} != shrink.full_size;
  // A JPEG counts as kScaledJpeg even when it was read at 8 eighths.
  result.road = code == kTypeJpeg ? ThumbnailRoad::kScaledJpeg
                : shrunk          ? ThumbnailRoad::kShrunkRead
                                  : ThumbnailRoad::kFullLoad;
  return result;
}

}  // namespace

int ThumbnailEighths(UprightSize full, int max_side) {
  // Both sides stand for the long one: only it has to reach max_side.
  const int long_side = std::max(full.width, full.height);
  return ReductionTowardEighths(long_side, long_side, max_side, max_side);
}

UprightSize ThumbnailSize(int width, int height, int max_side) {
  const int long_side = std::max(width, height);
  if (long_side <= max_side) return {width, height};
  // For 6000 x 4000 and max_side 256 the short side is 4000 * 256 / 6000 = 170.67, so 171. A 10000
  // x 10 strip would round to 0, hence the floor of 1.
  const auto fitted = [&](int side) {
    return static_cast<int>(std::max<long long>(
        1, RoundHalfEvenDiv(static_cast<long long>(side) * max_side, long_side)));
  };
  return {fitted(width), fitted(height)};
}

ThumbnailResult LoadThumbnail(const std::string& path, int max_side, Bitmap& out) {
  out.Reset(0, 0);
  if (max_side < 1) {
    ThumbnailResult refused;
    refused.reason = "the thumbnail size is below 1";
    return refused;
  }
  ThumbnailResult result = Read(path, max_side, out);
  if (!result) return result;
  result.read = {out.width(), out.height()};
  const UprightSize size = ThumbnailSize(out.width(), out.height(), max_side);
  if (size != result.read && !ResampleHermite(out, size.width, size.height)) {
    out.Reset(0, 0);
    result.ok = false;
    result.reason = "out of memory";
  }
  return result;
}

}  // namespace zelu
