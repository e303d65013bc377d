// The largest picture any reader accepts; checked before a reader allocates pixels.
#pragma once

#include <cstdint>

namespace zelu {

struct PixelLimit {
  std::int64_t max_side = 40000;
  std::int64_t max_pixels = 1'000'000'000;
};

// Process-wide limit, read by every reader; set once at start-up from the settings.
PixelLimit CurrentPixelLimit();
void SetPixelLimit(PixelLimit limit);

// True when a picture of width x height may be allocated.
bool WithinPixelLimit(std::int64_t width, std::int64_t height);

}  // namespace zelu
