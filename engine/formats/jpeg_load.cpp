#include "formats/jpeg_load.h"

#include "formats/exif_orientation.h"
#include "formats/jpeg_codec.h"

namespace zelu {

namespace {

constexpr int kAutoReductionTarget = 2000;

void TurnUprightFromExif(Bitmap& bitmap, const JpegHeader& header) {
  ExifOrientationFields fields;
  if (header.exif.empty() || !ReadExifOrientationFields(header.exif, fields)) return;
  TurnUpright(bitmap, UprightOrientation(fields, header.width, header.height));
}

}  // namespace

FastJpegVerdict FastReaderVerdict(int width, int height, int components) {
  if (height < 3000 && height - width > width / 4) return FastJpegVerdict::kTallShape;
  if (components == 1) return FastJpegVerdict::kGrey;
  if (components == 4) return FastJpegVerdict::kFourChannels;
  if (components != 3) return FastJpegVerdict::kOtherChannels;
  return FastJpegVerdict::kRead;
}

int ReductionTowardEighths(int width, int height, int target_width, int target_height) {
  for (int eighths = 1; eighths < 8; ++eighths) {
    if (JpegScaledSide(width, eighths) >= target_width &&
        JpegScaledSide(height, eighths) >= target_height)
      return eighths;
  }
  return 8;
}

int AutoReductionEighths(int width, int height) {
  return ReductionTowardEighths(width, height, kAutoReductionTarget, kAutoReductionTarget);
}

int SizeModeEighths(int size_mode) {
  return size_mode >= 1 && size_mode <= 4 ? 8 >> (size_mode - 1) : 0;
}

JpegRoute LoadJpegPicture(std::span<const std::uint8_t> bytes, int size_mode, Bitmap& out) {
  const int eighths = SizeModeEighths(size_mode);
  if (eighths == 0) return JpegRoute::kFailed;
  JpegHeader header;
  FastJpegVerdict verdict = FastJpegVerdict::kLibraryError;
  if (ReadJpegHeader(bytes, header))
    verdict = FastReaderVerdict(header.width, header.height, header.components);

  JpegRoute route = JpegRoute::kFailed;
  if (verdict == FastJpegVerdict::kRead) {
    // The fast reader is strict: anything libjpeg had to recover from sends the file on.
    if (DecodeJpeg(bytes, eighths, out, JpegStrictness::kAnyWarningFails))
      route = JpegRoute::kFastReader;
    else
      verdict = FastJpegVerdict::kLibraryError;
  }
  if (route == JpegRoute::kFailed) {
    const bool auto_reduce = verdict == FastJpegVerdict::kLibraryError && size_mode == 1;
    const int general_eighths =
        auto_reduce ? AutoReductionEighths(header.width, header.height) : eighths;
    if (DecodeJpeg(bytes, general_eighths, out, JpegStrictness::kTolerateCorruptData))
      route = JpegRoute::kGeneralReader;
  }
  if (route != JpegRoute::kFailed) TurnUprightFromExif(out, header);
  return route;
}

}  // namespace zelu
