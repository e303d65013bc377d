#include "formats/jpeg_size_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/file_functions.h"
#include "core/rounding.h"
#include "formats/file_types.h"
#include "formats/quality_mapping.h"
#include "imaging/resample_hermite.h"
#include "imaging/resize_bilinear.h"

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
  try {
    ResizeBilinear(target, source, width, height);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

WriteResult WriteJpegWithinLimit(const Bitmap& bitmap, const OutputFile& output, int quality,
                                 ResizeMethod resize, int lowest_quality, int limit_kb,
                                 const std::string& exif_source, const WriterSettings& settings) {
  auto write = [&](const Bitmap& pixels) {
    return WritePicture(pixels, output, LimiterParameter(output.type, quality), exif_source,
                        settings);
  };
  WriteResult written = write(bitmap);
  if (!written || limit_kb <= 0) return written;

  const std::int64_t limit = std::int64_t{limit_kb} * 1024;
  // A size that cannot be read (-1) counts as within the limit.
  std::int64_t size = FileSize(output.path);
  while (size > limit && lowest_quality < quality) {
    quality = std::max(quality - kQualityStep, lowest_quality);
    if (!(written = write(bitmap))) return written;
    size = FileSize(output.path);
  }

  // Each step resamples the bitmap passed in, never the previous attempt, so that the
  // losses do not add up.
  int width = bitmap.width();
  int height = bitmap.height();
  Bitmap smaller;
  for (int step = 0; step < kMaxResolutionSteps && size > limit; ++step) {
    const double factor = std::max(
        kMinShrinkFactor, std::sqrt(static_cast<double>(size) / static_cast<double>(limit)));
    width = static_cast<int>(RoundHalfEven(width / factor));
    height = static_cast<int>(RoundHalfEven(height / factor));
    if (!Resample(bitmap, smaller, width, height, resize))
      return {false, "the picture could not be made smaller"};
    if (!(written = write(smaller))) return written;
    width = smaller.width();
    height = smaller.height();
    size = FileSize(output.path);
  }
  // A file still above the limit after the last step stays as written.
  return written;
}

}  // namespace zelu
