// Shared set-up of the fuzz targets.
#pragma once

#include <cstdlib>

#include "core/bitmap.h"
#include "core/pixel_limit.h"

namespace zelu {

// A pixel limit small enough that a claimed picture size cannot exhaust the fuzzer's
// memory or time, while every size check still runs.
inline void SetFuzzPixelLimit() { SetPixelLimit(PixelLimit{4096, 1 << 20}); }

// A reader that fails must leave its bitmap empty; one that succeeds must give a picture.
inline void CheckResult(bool ok, const Bitmap& out) {
  if (ok == out.empty()) std::abort();
}

}  // namespace zelu
