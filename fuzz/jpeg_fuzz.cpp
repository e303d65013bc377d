// JPEG header, decode at every scale and strictness, and the loader's JPEG path with
// its EXIF turn.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/exif_orientation.h"
#include "engine/formats/jpeg_codec.h"
#include "engine/formats/jpeg_load.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelu::SetFuzzPixelLimit();
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::JpegHeader header;
  if (zelu::ReadJpegHeader(bytes, header)) {
    zelu::ExifOrientationFields fields;
    zelu::ReadExifOrientationFields(header.exif, fields);
  }
  zelu::Bitmap out;
  const int eighths = 1 + static_cast<int>(size % 8);
  zelu::DecodeJpeg(bytes, eighths, out, zelu::JpegStrictness::kAnyWarningFails);
  zelu::LoadJpegPicture(bytes, 1, out);
  return 0;
}
