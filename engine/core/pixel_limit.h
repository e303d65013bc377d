// The largest picture the engine makes; checked before anything allocates pixels.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace zelu {

struct PixelLimit {
  std::int64_t max_side = 40000;
  std::int64_t max_pixels = 1'000'000'000;
};

// Process-wide limit, read by every reader; set once at start-up from the settings.
PixelLimit CurrentPixelLimit();
void SetPixelLimit(PixelLimit limit);

// True when a picture of width x height may be allocated. A refusal is remembered for the
// calling thread (as errno is), so a reader's caller can tell "too large" from "damaged".
bool WithinPixelLimit(std::int64_t width, std::int64_t height);
// Whether WithinPixelLimit refused on this thread since the last call; clears the mark.
bool TakePixelLimitRefusal();
// Marks a refusal made in another process (the RAW reader) as made on this thread.
void NotePixelLimitRefusal();

// A picture that would be larger than the limit, or of no usable size.
class PictureSizeError : public std::length_error {
 public:
  PictureSizeError(std::int64_t width, std::int64_t height);
};

// Throws PictureSizeError unless WithinPixelLimit(width, height).
void RequireWithinPixelLimit(std::int64_t width, std::int64_t height);

}  // namespace zelu
