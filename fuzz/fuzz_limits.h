// Shared set-up of the fuzz targets.
#pragma once

#include <cstdlib>

#include "engine/core/bitmap.h"
#include "engine/core/pixel_limit.h"

namespace zelu {

// A pixel limit small enough that no input can make a decoder allocate past libFuzzer's
// memory limit or run for long, large enough for every seed; every size check still runs.
inline void SetFuzzPixelLimit() {
  static const bool once = [] {
    SetPixelLimit({.max_side = 8192, .max_pixels = 4096 * 4096});
    return true;
  }();
  (void)once;
}

// A reader that fails must leave its bitmap empty; one that succeeds must give a picture.
inline void CheckResult(bool ok, const Bitmap& out) {
  if (ok == out.empty()) std::abort();
}

}  // namespace zelu
