// How the loader reads a JPEG: the fast reader when the picture suits it, otherwise the
// general reader, then the EXIF turn upright.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// The fast reader's answer; the numbers are its decline codes.
enum class FastJpegVerdict : int {
  kLibraryError = -1,
  kRead = 0,
  kGrey = 1,
  kTallShape = 3,
  kFourChannels = 4,
  kOtherChannels = 5,
};

// Whether the fast reader takes a picture of this header: not a tall one (h below 3000
// and h - w above w / 4), and only three channels.
FastJpegVerdict FastReaderVerdict(int width, int height, int components);

// The smallest DCT scale (in eighths) whose picture still covers target_width x
// target_height; 8 when even the full picture is smaller on a side.
int ReductionTowardEighths(int width, int height, int target_width, int target_height);

// The DCT scale the general reader uses after a fast-reader library error: toward
// 2000 x 2000.
int AutoReductionEighths(int width, int height);

// Size modes 1 to 4 (full, half, quarter, eighth) as eighths; 0 for anything else.
int SizeModeEighths(int size_mode);

enum class JpegRoute { kFailed, kFastReader, kGeneralReader };

struct UprightSize {
  int width = 0;
  int height = 0;
  bool operator==(const UprightSize&) const = default;
};

// Reading a JPEG smaller than the full-size load would (the DCT scaling), for a picture
// that is going to be shrunk anyway.
struct JpegShrink {
  // The scale in eighths (1 to 8) to read at, given the upright size the full-size load
  // gives; the reader never reads larger than that load.
  std::function<int(UprightSize)> choose_eighths;
  // Out: the upright size the full-size load gives.
  UprightSize full_size;
};

// Reads a JPEG at the size mode, turned upright by its EXIF orientation; tells which
// reader produced the picture. With shrink (size mode 1 only), reads at the scale it
// chooses and tells the full-size load's upright size.
JpegRoute LoadJpegPicture(std::span<const std::uint8_t> bytes, int size_mode, Bitmap& out,
                          JpegShrink* shrink = nullptr);

}  // namespace zelu
