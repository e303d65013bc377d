/*
 * Loads a RAW file's embedded preview, either as a JPEG or as plain RGB samples, and then turns it
 * upright. The loaders work in sensor orientation and report the unturned size; TurnByCameraAngle
 * afterwards corrects pixels and size together.
 */
#include "engine/formats/raw_preview.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/pixel_limit.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/jpeg_load.h"
#include "engine/formats/raw_processor.h"
#include "engine/imaging/quarter_turns.h"

namespace zelu {

namespace {

// LibRaw allocates the preview image, so its own function has to free it, on early returns and
// exceptions too.
struct ProcessedImageFree {
  void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedImageFree>;

// target_width x target_height is upright; the JPEG is still as the sensor saw it.
bool LoadJpegPreview(const libraw_processed_image_t& preview, int angle, int target_width,
                     int target_height, Bitmap& bitmap, int* width, int* height) {
  const std::span<const std::uint8_t> bytes(preview.data, preview.data_size);
  JpegHeader header;
  if (!ReadJpegHeader(bytes, header)) return false;
  // The header has the unturned size, so the target is brought to the same orientation: an upright
  // 2000 x 3000 at 90 degrees is compared as 3000 x 2000.
  if (angle == 90 || angle == 270) std::swap(target_width, target_height);
  const int eighths =
      ReductionTowardEighths(header.width, header.height, target_width, target_height);
  // The size reported below comes from the header, not from the reduced bitmap, so a caller
  // judging the preview's width is not misled by the scale.
  if (!DecodeJpeg(bytes, eighths, bitmap)) return false;
  *width = header.width;
  *height = header.height;
  return true;
}

// LibRaw hands bitmap previews over as 8-bit RGB.
bool LoadBitmapPreview(const libraw_processed_image_t& preview, Bitmap& bitmap, int* width,
                       int* height) {
  const int w = preview.width;
  const int h = preview.height;
  // The copy below reads three bytes per pixel without further checks, so a shorter buffer is
  // refused here: 160 x 120 needs 57600 bytes.
  if (preview.colors != 3 || preview.bits != 8 || !WithinPixelLimit(w, h) ||
      preview.data_size < static_cast<unsigned>(w) * static_cast<unsigned>(h) * 3u)
    return false;
  bitmap.Reset(w, h);
  const std::uint8_t* rgb = preview.data;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* bgr = bitmap.row(y);
    for (int x = 0; x < w; ++x, rgb += 3, bgr += 3) {
      bgr[0] = rgb[2];
      bgr[1] = rgb[1];
      bgr[2] = rgb[0];
    }
  }
  *width = w;
  *height = h;
  return true;
}

// A quarter turn exchanges the reported width and height, a half turn keeps them, and angle 0
// changes nothing.
void TurnByCameraAngle(Bitmap& bitmap, int angle, int* width, int* height) {
  switch (angle) {
    case 90:
      RotateRight90(bitmap);
      std::swap(*width, *height);
      break;
    case 180:
      Rotate180(bitmap);
      break;
    case 270:
      RotateLeft90(bitmap);
      std::swap(*width, *height);
      break;
  }
}

bool LoadPreview(Bitmap& bitmap, const std::string& path, int target_width, int target_height,
                 int* width, int* height) {
  try {
    const auto processor = OpenRaw(path);
    // The check has to come before unpack_thumb, because that call fills the buffer.
    if (processor == nullptr || !processor->PreviewUnpackIsSafe() ||
        processor->unpack_thumb() != LIBRAW_SUCCESS)
      return false;
    int error = 0;
    const ProcessedImage preview(processor->dcraw_make_mem_thumb(&error));
    if (preview == nullptr) return false;
    const int angle = OrientationAngle(*processor);
    bool loaded = false;
    if (preview->type == LIBRAW_IMAGE_JPEG)
      loaded = LoadJpegPreview(*preview, angle, target_width, target_height, bitmap, width, height);
    else if (preview->type == LIBRAW_IMAGE_BITMAP)
      loaded = LoadBitmapPreview(*preview, bitmap, width, height);
    if (!loaded) return false;
    TurnByCameraAngle(bitmap, angle, width, height);
    return true;
  } catch (...) {
    return false;  // out of memory, or an error LibRaw let through
  }
}

}  // namespace

// A failure can come after pixels were written, so the bitmap is emptied here for every failing
// path.
bool RawPreview(Bitmap& bitmap, const std::string& path, int target_width, int target_height,
                int* width, int* height) {
  if (LoadPreview(bitmap, path, target_width, target_height, width, height)) return true;
  bitmap.Reset(0, 0);
  return false;
}

}  // namespace zelu
