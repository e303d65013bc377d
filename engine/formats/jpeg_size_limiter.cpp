/*
 * Encodes a picture again and again until it fits a byte limit. Quality falls first at full size;
 * once it reaches the floor, it stays there while the resolution falls for a few steps. Each
 * attempt overwrites the same output buffer, whose size drives the next decision, and an encoding
 * failure ends the search at once.
 */
#include "engine/formats/jpeg_size_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/rounding.h"
#include "engine/core/translate.h"
#include "engine/formats/file_types.h"
#include "engine/formats/quality_mapping.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/imaging/resize_bilinear.h"

namespace zelu {

namespace {

constexpr int kQualityStep = 5;
constexpr int kMaxResolutionSteps = 5;
constexpr double kMinShrinkFactor = 1.03;

// The quality mapping, except that formats without a quality of their own take the
// quality unchanged.
int LimiterParameter(FileTypeCode output_type, int quality) {
  switch (output_type) {
    case kTypeJpeg:
    case kTypeJpeg2000:
    case kTypePng:
    case kTypeTiff:
      return QualityToParameter(output_type, quality);
    default:
      return quality;
  }
}

bool Resample(const Bitmap& source, Bitmap& target, int width, int height, ResizeMethod resize) {
  if (resize != ResizeMethod::kFast) return ResampleHermiteInto(source, target, width, height);
  // Turns an exception from the bilinear resize into the false that the Hermite branch also uses
  // for failure.
  try {
    ResizeBilinear(target, source, width, height);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

WriteResult EncodeJpegWithinLimit(const Bitmap& bitmap, const OutputFile& output, int quality,
                                  ResizeMethod resize, int lowest_quality, int limit_kb,
                                  const std::string& exif_source, const WriterSettings& settings,
                                  std::vector<std::uint8_t>& out) {
  // Captures quality by reference, so each call encodes at the value the loop below has lowered it
  // to.
  auto encode = [&](const Bitmap& pixels) {
    return EncodePicture(pixels, output, LimiterParameter(output.type, quality), exif_source,
                         settings, out);
  };
  WriteResult encoded = encode(bitmap);
  // Without a positive limit the first encoding is the result.
  if (!encoded || limit_kb <= 0) return encoded;

  const auto limit = static_cast<std::size_t>(limit_kb) * 1024;
  while (out.size() > limit && lowest_quality < quality) {
    // The last step is cut short to land on the floor: from 90 with a floor of 78 the tries are
    // 85, 80 and 78.
    quality = std::max(quality - kQualityStep, lowest_quality);
    if (!(encoded = encode(bitmap))) return encoded;
  }

  // Each step resamples the bitmap passed in, never the previous attempt, so that the
  // losses do not add up.
  int width = bitmap.width();
  int height = bitmap.height();
  Bitmap smaller;
  for (int step = 0; step < kMaxResolutionSteps && out.size() > limit; ++step) {
    // Bytes grow roughly with the pixel count, so each side shrinks by the square root of the
    // excess: 400 KB against 100 KB gives a factor of 2. For 102 KB the root is only about 1.01,
    // and the minimum of 1.03 is used so that the steps do not become tiny.
    const double factor = std::max(
        kMinShrinkFactor, std::sqrt(static_cast<double>(out.size()) / static_cast<double>(limit)));
    // Divides the size of the last attempt, because out.size() was measured on that attempt,
    // although the pixels are resampled from the original.
    width = static_cast<int>(RoundHalfEven(width / factor));
    height = static_cast<int>(RoundHalfEven(height / factor));
    if (!Resample(bitmap, smaller, width, height, resize))
      return {false, Tr("the picture could not be made smaller")};
    if (!(encoded = encode(smaller))) return encoded;
    // Takes the size the resampler really produced as the base for the next step.
    width = smaller.width();
    height = smaller.height();
  }
  // A picture still above the limit after the last step stays as it is.
  return encoded;
}

WriteResult WriteJpegWithinLimit(const Bitmap& bitmap, const OutputFile& output, int quality,
                                 ResizeMethod resize, int lowest_quality, int limit_kb,
                                 const std::string& exif_source, const WriterSettings& settings) {
  std::vector<std::uint8_t> bytes;
  const WriteResult encoded = EncodeJpegWithinLimit(bitmap, output, quality, resize, lowest_quality,
                                                    limit_kb, exif_source, settings, bytes);
  // Nothing is written to the path unless the encoding succeeded.
  return encoded ? WritePictureBytes(output.path, bytes, settings) : encoded;
}

}  // namespace zelu
