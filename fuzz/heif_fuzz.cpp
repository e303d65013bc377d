// Arbitrary bytes into the HEIF and AVIF reader.
#include "container_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelu::SetFuzzPixelLimit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelu::FuzzContainerFormat(zelu::kTypeHeif, {data, size});
  return 0;
}
