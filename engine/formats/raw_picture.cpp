/*
 * Tries the cheapest source first: the embedded preview, then the half-size decode, then the
 * decode with camera defaults.
 */
#include "engine/formats/raw_picture.h"

#include <cstdint>

#include "engine/formats/raw_decode.h"
#include "engine/formats/raw_identify.h"
#include "engine/formats/raw_preview.h"

namespace zelu {

bool PreviewWideEnough(int preview_width, int output_width) {
  const int target_width = output_width / 2;
  // Widened to 64 bits so the products cannot overflow. For output width 6000 the target is 3000:
  // a preview of 2401 passes, 2400 does not.
  return 5 * std::int64_t{preview_width} > 4 * std::int64_t{target_width};
}

bool RawDecodeDirect(Bitmap& bitmap, const std::string& path) {
  int width = 0, height = 0;
  if (RawGetSize(path, &width, &height)) {
    int preview_width = 0, preview_height = 0;
    if (RawPreview(bitmap, path, width, height, &preview_width, &preview_height) &&
        PreviewWideEnough(preview_width, width))
      return true;
  }
  // A preview that was too narrow is still in the bitmap here; the decode replaces or empties it.
  return RawDecodeHalfSize(bitmap, path);
}

bool LoadRawPictureInProcess(Bitmap& bitmap, const std::string& path) {
  if (RawDecodeDirect(bitmap, path)) return true;
  if (RawDecodeCameraDefaults(bitmap, path)) return true;
  bitmap.Reset(0, 0);
  return false;
}

}  // namespace zelu
