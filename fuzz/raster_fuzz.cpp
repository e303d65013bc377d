// Arbitrary bytes into every other hand-written raster reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/formats/cel_codec.h"
#include "engine/formats/cut_codec.h"
#include "engine/formats/dcx_codec.h"
#include "engine/formats/pcx_codec.h"
#include "engine/formats/pnm_codec.h"
#include "engine/formats/psd_codec.h"
#include "engine/formats/sgi_codec.h"
#include "engine/formats/targa_codec.h"
#include "engine/formats/wbmp_codec.h"
#include "fuzz_limits.h"

// libFuzzer calls this once before the first input, so no decode runs without the limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelu::SetFuzzPixelLimit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  zelu::Bitmap out;
  // One bitmap passes through all the readers, so a reader that fails must also clear what an
  // earlier one left, or CheckResult aborts. The list needs functions of one type: a reader with a
  // further parameter, even a defaulted one, cannot join it.
  for (auto decode :
       {zelu::DecodeTarga, zelu::DecodePcx, zelu::DecodeDcx, zelu::DecodePnm, zelu::DecodeWbmp,
        zelu::DecodeSgi, zelu::DecodePsd, zelu::DecodeCut, zelu::DecodeCel})
    zelu::CheckResult(decode(bytes, out), out);
  return 0;
}
