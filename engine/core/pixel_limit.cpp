#include "core/pixel_limit.h"

#include <atomic>

namespace zelu {

namespace {
std::atomic<std::int64_t> g_max_side{PixelLimit{}.max_side};
std::atomic<std::int64_t> g_max_pixels{PixelLimit{}.max_pixels};
}  // namespace

PixelLimit CurrentPixelLimit() { return PixelLimit{g_max_side.load(), g_max_pixels.load()}; }

void SetPixelLimit(PixelLimit limit) {
  g_max_side.store(limit.max_side);
  g_max_pixels.store(limit.max_pixels);
}

bool WithinPixelLimit(std::int64_t width, std::int64_t height) {
  const PixelLimit limit = CurrentPixelLimit();
  return width > 0 && height > 0 && width <= limit.max_side && height <= limit.max_side &&
         width * height <= limit.max_pixels;
}

}  // namespace zelu
