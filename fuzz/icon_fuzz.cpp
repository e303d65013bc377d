// Icon and cursor reader, PNG-compressed entries included.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/icon_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelu::SetFuzzPixelLimit();
  zelu::Bitmap out;
  zelu::DecodeIcon(std::span<const std::uint8_t>(data, size), out);
  return 0;
}
