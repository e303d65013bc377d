// Pixel limit for the fuzzers: small enough that no input can make a decoder allocate
// past libFuzzer's memory limit, large enough for every seed.
#pragma once

#include "core/pixel_limit.h"

namespace zelu {

inline void SetFuzzPixelLimit() {
  static const bool once = [] {
    SetPixelLimit({.max_side = 8192, .max_pixels = 4096 * 4096});
    return true;
  }();
  (void)once;
}

}  // namespace zelu
