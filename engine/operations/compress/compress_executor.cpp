/*
 * Runs the compress and size-limit commands on the working bitmap. CompressLoadEighths can pick a
 * smaller JPEG read scale beforehand; RunCompress then computes the target from the full size,
 * resizes and saves. Both use ResizeTarget, so they agree on the final size. RunSizeLimit only
 * saves.
 */
#include "engine/operations/compress/compress_executor.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/pixel_limit.h"
#include "engine/core/rounding.h"
#include "engine/core/translate.h"
#include "engine/formats/file_types.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/jpeg_size_limiter.h"
#include "engine/formats/picture_writer.h"
#include "engine/formats/quality_mapping.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/imaging/resize_bilinear.h"

namespace zelu {

namespace {

// The product is formed in 64 bits because 50000 * 50000 already exceeds a 32-bit int. The
// denominator must not be 0.
int Scaled(int side, int numerator, int denominator) {
  return static_cast<int>(RoundHalfEvenDiv(std::int64_t{side} * numerator, denominator));
}

}  // namespace

TargetSize ResizeTarget(const ResizeRequest& request, int width, int height) {
  const int n = request.number;
  switch (request.mode) {
    case 1:
      return {Scaled(n, width, 100), Scaled(n, height, 100)};
    case 2:
      return {n, request.second};
    default:
      break;
  }
  // The cases below divide by width or height, so an empty picture ends here; percent and fixed
  // size divide by neither.
  if (width == 0 || height == 0) return {0, 0};
  switch (request.second) {
    case 1:
      // Side 1 makes the shorter side n, enlarging if needed: 1600x1200 with n 600 gives 800x600.
      return ShortSideFit(width, height, n, n).value_or(TargetSize{width, height});
    case 2: {
      // The minimum prevents enlarging: with n 800, a width of 1600 becomes 800 but a width of 600
      // stays.
      const int new_width = std::min(n, width);
      return {new_width, Scaled(height, new_width, width)};
    }
    case 3: {
      const int new_height = std::min(n, height);
      return {Scaled(width, new_height, height), new_height};
    }
    default:
      // Any other side index counts as the long side.
      return LongSideFit(width, height, n, n).value_or(TargetSize{width, height});
  }
}

int CompressLoadEighths(const OperationCommand& command, UprightSize full_size) {
  constexpr int kFullSize = 8;
  ResizeRequest request;
  try {
    request = ReadCompressCommand(command).size;
  } catch (const CommandValueError&) {
    return kFullSize;  // the executor reports it
  }
  if (!request.resizes()) return kFullSize;
  const TargetSize target = ResizeTarget(request, full_size.width, full_size.height);
  // 64-bit: a target from the command text may be near the int limit.
  const std::int64_t least_width = std::int64_t{target.width} * 2;
  const std::int64_t least_height = std::int64_t{target.height} * 2;
  if (target.width <= 0 || target.height <= 0 || least_width > full_size.width ||
      least_height > full_size.height)
    return kFullSize;
  // The smallest scale is tried first. For 4000x3000 and a target of 800x600, at least 1600x1200
  // is needed: 1/8 gives 500x375, 1/4 gives 1000x750, 1/2 gives 2000x1500, so 4 is returned.
  for (const int eighths : {1, 2, 4}) {
    if (JpegScaledSide(full_size.width, eighths) >= least_width &&
        JpegScaledSide(full_size.height, eighths) >= least_height)
      return eighths;
  }
  return kFullSize;
}

void ResizeWorkingBitmap(Bitmap& bitmap, TargetSize target, ResizeMethod method) {
  // Equal sizes return before the pixel limit is checked.
  if (target.width == bitmap.width() && target.height == bitmap.height()) return;
  // The target comes from the command text: refuse it before any table is built.
  RequireWithinPixelLimit(target.width, target.height);
  if (method == ResizeMethod::kFast) {
    ResizeBilinearInPlace(bitmap, target.width, target.height);
    return;
  }
  // The result is copied back rather than moved in, so that the working bitmap keeps its
  // large buffer for the next picture instead of having it freed and faulted in again.
  Bitmap resized;
  if (!ResampleHermiteInto(bitmap, resized, target.width, target.height))
    throw std::runtime_error(Tr("the picture could not be resized"));
  CopyBitmap24(resized, bitmap);
}

void RunCompress(ExecutorContext& context, const OperationCommand& command) {
  const CompressCommand read = ReadCompressCommand(command);
  if (!read.size.resizes()) {
    context.Refuse(Format(Tr("the resize settings are not usable: Size=%s, px=%s"),
                          command.Value("Size").c_str(), command.Value("px").c_str()));
    return;
  }
  const BatchInfo& info = context.info();
  SaveOptions save;
  // A missing SaveQty becomes 0, below the dialog's 30, so it takes the same fallback as
  // SaveQty=20.
  save.quality = read.quality.value_or(0);
  // Below what the dialog offers, the run's quality level decides.
  if (*save.quality < kDialogQualityRange.low)
    save.quality = LevelToParameter(kTypeJpeg, info.save_quality);
  if (read.limit) {
    save.limit_kb = read.limit->limit_kb;
    save.lowest_quality = read.limit->lowest_quality;
  }

  // Naming comes before the resize, so no pixels are changed when there is no output.
  const std::optional<OutputFile> output = context.NameOutput(info.save_to_jpeg);
  if (!output) return;
  Bitmap& bitmap = context.bitmap();
  // A picture read smaller gets the target of its full size.
  const UprightSize from =
      context.shrunk_from().value_or(UprightSize{bitmap.width(), bitmap.height()});
  // A 4000x3000 picture read at 2000x1500 and reduced to 25 percent must become 1000x750; taking
  // the bitmap's own size would give 500x375.
  ResizeWorkingBitmap(bitmap, ResizeTarget(read.size, from.width, from.height), info.compress_func);
  context.Save(*output, save);
}

// Saves the bitmap without resizing and passes true to NameOutput whatever info.save_to_jpeg says.
void RunSizeLimit(ExecutorContext& context, const OperationCommand& command) {
  const SizeLimitCommand limit = ReadSizeLimitCommand(command);
  SaveOptions save;
  save.limit_kb = limit.limit_kb;
  save.lowest_quality = limit.lowest_quality;
  save.resolution = 72;
  const std::optional<OutputFile> output = context.NameOutput(true);
  if (output) context.Save(*output, save);
}

}  // namespace zelu
