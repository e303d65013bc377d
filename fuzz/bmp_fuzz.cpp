// Arbitrary bytes into the BMP / DIB reader and the metafile readers that share it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/bmp_codec.h"
#include "engine/formats/metafile_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelu::SetFuzzPixelLimit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::Bitmap out;
  zelu::CheckResult(zelu::DecodeBmp(bytes, out), out);
  zelu::CheckResult(zelu::DecodeMetafile(bytes, out), out);
  return 0;
}
