/*
 * Turns an encode request into the JPEG writer's options and encodes the bitmap with them, along
 * with any EXIF block carried over from the source.
 */
#include "engine/formats/jpeg_output.h"

#include "engine/formats/jpeg_writer.h"

namespace zelu {

namespace {

constexpr int kDefaultJpegQuality = 85;

}  // namespace

bool EncodeJpegOutput(const Bitmap& bitmap, const EncodeRequest& request,
                      std::vector<std::uint8_t>& out) {
  // Must stay alive until EncodeJpeg returns, since options.exif is only a span over it.
  const std::vector<std::uint8_t> exif =
      CarriedOverExif(request, bitmap, ExifContainer::kJpegSegment);
  JpegOptions options;
  options.quality = request.parameter > 0 ? request.parameter : kDefaultJpegQuality;
  options.x_dpi = request.x_dpi;
  options.y_dpi = request.y_dpi;
  options.exif = exif;
  return EncodeJpeg(bitmap, options, out);
}

}  // namespace zelu
