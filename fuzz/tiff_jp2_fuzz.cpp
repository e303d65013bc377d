// TIFF and JPEG 2000 readers on the same input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/jpeg2000_codec.h"
#include "engine/formats/tiff_codec.h"
#include "fuzz_limits.h"

// Both decoders get the same bitmap, so the second starts with whatever the first left in it.
// Neither outcome is looked at.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelu::SetFuzzPixelLimit();
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::Bitmap out;
  zelu::DecodeTiff(bytes, out);
  zelu::DecodeJpeg2000(bytes, out);
  return 0;
}
