/*
 * Decodes a JPEG through one of two passes over the same decoder. The header picks the strict pass
 * or rules it out; the tolerant pass takes whatever the strict one declined or failed on, and the
 * picture is turned upright last. A caller that passes a JpegShrink can lower the scale of either
 * pass.
 */
#include "engine/formats/jpeg_load.h"

#include <algorithm>

#include "engine/formats/exif_orientation.h"
#include "engine/formats/jpeg_codec.h"

namespace zelu {

namespace {

constexpr int kAutoReductionTarget = 2000;

int OrientationToUndo(const JpegHeader& header) {
  ExifOrientationFields fields;
  if (header.exif.empty() || !ReadExifOrientationFields(header.exif, fields)) return 1;
  return UprightOrientation(fields, header.width, header.height);
}

UprightSize UprightAt(const JpegHeader& header, int eighths, int orientation) {
  const int width = JpegScaledSide(header.width, eighths);
  const int height = JpegScaledSide(header.height, eighths);
  // Orientations 6 and 8 are quarter turns, so the sides trade places.
  if (orientation == 6 || orientation == 8) return {height, width};
  return {width, height};
}

}  // namespace

FastJpegVerdict FastReaderVerdict(int width, int height, int components) {
  // The shape is tested before the channels, so a tall grey picture reports kTallShape. At 2000 x
  // 2600 the excess of 600 is above 500 and the picture is declined; at 2000 x 2400 it is not.
  if (height < 3000 && height - width > width / 4) return FastJpegVerdict::kTallShape;
  if (components == 1) return FastJpegVerdict::kGrey;
  if (components == 4) return FastJpegVerdict::kFourChannels;
  if (components != 3) return FastJpegVerdict::kOtherChannels;
  return FastJpegVerdict::kRead;
}

// Tries the scales from the smallest up. For 8000 x 6000 toward 2000 x 2000, 2/8 gives 2000 x
// 1500, too low, and 3/8 gives 3000 x 2250, so the answer is 3.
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
  // Modes 1, 2, 3 and 4 shift 8 down to 8, 4, 2 and 1 eighths.
  return size_mode >= 1 && size_mode <= 4 ? 8 >> (size_mode - 1) : 0;
}

JpegRoute LoadJpegPicture(std::span<const std::uint8_t> bytes, int size_mode, Bitmap& out,
                          JpegShrink* shrink) {
  const int eighths = SizeModeEighths(size_mode);
  if (eighths == 0 || (shrink != nullptr && size_mode != 1)) return JpegRoute::kFailed;
  JpegHeader header;
  FastJpegVerdict verdict = FastJpegVerdict::kLibraryError;
  if (ReadJpegHeader(bytes, header))
    verdict = FastReaderVerdict(header.width, header.height, header.components);
  const int orientation = OrientationToUndo(header);
  // The scale the full-size load reads at, and the one this load reads at.
  auto scales = [&](int full_eighths) {
    // This runs again when the strict pass fails, and full_size is then rewritten, because the
    // tolerant pass may have a different full scale.
    if (shrink == nullptr) return full_eighths;
    shrink->full_size = UprightAt(header, full_eighths, orientation);
    // The clamp keeps the chosen scale usable and no larger than the full-size load's.
    return std::clamp(shrink->choose_eighths(shrink->full_size), 1, full_eighths);
  };

  JpegRoute route = JpegRoute::kFailed;
  if (verdict == FastJpegVerdict::kRead) {
    // The fast reader is strict: anything libjpeg had to recover from sends the file on.
    if (DecodeJpeg(bytes, scales(eighths), out, JpegStrictness::kAnyWarningFails))
      route = JpegRoute::kFastReader;
    else
      verdict = FastJpegVerdict::kLibraryError;
  }
  if (route == JpegRoute::kFailed) {
    // Only a library error at full size reduces the picture; one declined for its shape or
    // channels keeps the scale asked for.
    const bool auto_reduce = verdict == FastJpegVerdict::kLibraryError && size_mode == 1;
    const int general_eighths =
        auto_reduce ? AutoReductionEighths(header.width, header.height) : eighths;
    if (DecodeJpeg(bytes, scales(general_eighths), out, JpegStrictness::kTolerateCorruptData))
      route = JpegRoute::kGeneralReader;
  }
  if (route != JpegRoute::kFailed) TurnUpright(out, orientation);
  return route;
}

}  // namespace zelu
