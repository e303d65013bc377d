// Arbitrary bytes into the HEIF and AVIF reader: the picture, the shrunk read and the EXIF block
// (which the carry-over then takes apart).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/exif_carry_over.h"
#include "formats/heif_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelu::SetFuzzPixelLimit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::Bitmap out;
  zelu::CheckResult(zelu::DecodeHeif(bytes, out), out);
  // The shrunk read as the thumbnails ask for it: an eighth where the format allows.
  zelu::JpegShrink shrink;
  shrink.choose_eighths = [](zelu::UprightSize) { return 1; };
  zelu::CheckResult(zelu::DecodeHeifShrunk(bytes, shrink, out), out);
  const std::vector<std::uint8_t> exif = zelu::HeifExifBlock(bytes);
  if (!exif.empty()) zelu::CarriedOverExifBlock(exif, zelu::Bitmap(8, 6), "Zelu fuzz");
  return 0;
}
