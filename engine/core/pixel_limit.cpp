/*
 * Checks picture sizes against a process-wide limit held in atomics, and keeps a per-thread mark
 * of refusals. RequireWithinPixelLimit turns a refusal into an exception whose text is built from
 * the same limit.
 */
#include "engine/core/pixel_limit.h"

#include <atomic>
#include <string>
#include <utility>

#include "engine/core/translate.h"

namespace zelu {

namespace {
std::atomic<std::int64_t> g_max_side{PixelLimit{}.max_side};
std::atomic<std::int64_t> g_max_pixels{PixelLimit{}.max_pixels};
thread_local bool t_refused = false;

std::string SizeText(std::int64_t width, std::int64_t height) {
  const long long w = width, h = height;
  if (width <= 0 || height <= 0) return Format(Tr("%lld x %lld is no usable picture size"), w, h);
  const PixelLimit limit = CurrentPixelLimit();
  return Format(Tr("%lld x %lld is larger than the pixel limit (%lld a side, %lld pixels)"), w, h,
                static_cast<long long>(limit.max_side), static_cast<long long>(limit.max_pixels));
}
}  // namespace

PixelLimit CurrentPixelLimit() { return PixelLimit{g_max_side.load(), g_max_pixels.load()}; }

void SetPixelLimit(PixelLimit limit) {
  g_max_side.store(limit.max_side);
  g_max_pixels.store(limit.max_pixels);
}

bool WithinPixelLimit(std::int64_t width, std::int64_t height) {
  const PixelLimit limit = CurrentPixelLimit();
  // The sides are tested before the product, so with the default limit the multiplication cannot
  // overflow. 40000 x 25000 just passes, while 40000 x 40000 fits by side but fails by pixels.
  const bool within = width > 0 && height > 0 && width <= limit.max_side &&
                      height <= limit.max_side && width * height <= limit.max_pixels;
  // A zero or negative size is refused without the mark, so it does not count as too large.
  if (!within && width > 0 && height > 0) t_refused = true;
  return within;
}

bool TakePixelLimitRefusal() { return std::exchange(t_refused, false); }

void NotePixelLimitRefusal() { t_refused = true; }

PictureSizeError::PictureSizeError(std::int64_t width, std::int64_t height)
    : std::length_error(SizeText(width, height)) {}

void RequireWithinPixelLimit(std::int64_t width, std::int64_t height) {
  if (!WithinPixelLimit(width, height)) throw PictureSizeError(width, height);
}

}  // namespace zelu
