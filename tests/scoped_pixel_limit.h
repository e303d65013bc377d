// Sets the process-wide pixel limit for one test and restores it afterwards.
#pragma once

#include "engine/core/pixel_limit.h"

namespace zelu {

class ScopedPixelLimit {
 public:
  explicit ScopedPixelLimit(PixelLimit limit) : saved_(CurrentPixelLimit()) {
    SetPixelLimit(limit);
  }
  ~ScopedPixelLimit() { SetPixelLimit(saved_); }
  ScopedPixelLimit(const ScopedPixelLimit&) = delete;
  ScopedPixelLimit& operator=(const ScopedPixelLimit&) = delete;

 private:
  PixelLimit saved_;
};

}  // namespace zelu
