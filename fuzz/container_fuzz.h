// The body of the fuzz targets of the HEIF/AVIF, WebP and JPEG XL readers: the format
// table's reader, its shrunk read and its EXIF block (taken apart by the carry-over).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/formats/exif_carry_over.h"
#include "engine/formats/format_table.h"
#include "fuzz_limits.h"

namespace zelu {

inline void FuzzContainerFormat(FileTypeCode code, std::span<const std::uint8_t> bytes) {
  const FileFormat& format = FormatOf(code);
  Bitmap out;
  CheckResult(format.reader(bytes, out), out);
  if (format.shrinking_reader != nullptr) {
    // As the thumbnails ask for it: an eighth.
    JpegShrink shrink;
    shrink.choose_eighths = [](UprightSize) { return 1; };
    CheckResult(format.shrinking_reader(bytes, shrink, out), out);
  }
  const std::vector<std::uint8_t> exif = format.exif_block(bytes);
  if (!exif.empty())
    CarriedOverExifBlock(exif, Bitmap(8, 6), "Zelu fuzz", 1, ExifContainer::kAnySize);
}

}  // namespace zelu
