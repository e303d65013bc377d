// Arbitrary bytes into the JPEG XL reader.
#include "container_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelu::SetFuzzPixelLimit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelu::FuzzContainerFormat(zelu::kTypeJxl, {data, size});
  return 0;
}
