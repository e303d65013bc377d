// PNG (both alpha forms) and GIF readers on the same input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/gif_codec.h"
#include "engine/formats/png_codec.h"
#include "fuzz_limits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelu::SetFuzzPixelLimit();
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::Bitmap out;
  zelu::DecodePng(bytes, out, size % 2 == 0);
  zelu::DecodeGif(bytes, out);
  return 0;
}
