// What the metafile players share: the mapping from logical coordinates to output
// pixels, and the white picture that DIB records are drawn on.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/bitmap.h"

namespace zelu {

// Logical to output coordinates: (logical - window origin) * viewport extent /
// window extent + viewport origin, on each axis.
struct MetafileMapping {
  std::int64_t window_x = 0, window_y = 0, window_width = 1, window_height = 1;
  std::int64_t viewport_x = 0, viewport_y = 0, viewport_width = 1, viewport_height = 1;

  std::int64_t X(std::int64_t logical) const;
  std::int64_t Y(std::int64_t logical) const;
};

// A rectangle of a DIB in pixels, and whether its y is counted from the bottom row (as
// StretchDIBits counts it for bottom-up DIBs) rather than from the top.
struct DibSource {
  std::int64_t x = 0, y = 0, width = 0, height = 0;
  bool y_from_bottom = false;
};

// A rectangle of the output picture; right and bottom are exclusive.
struct OutputRect {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

class MetafileCanvas {
 public:
  // Fills `out` white at width x height; false when that is over the pixel limit.
  bool Start(std::int64_t width, std::int64_t height, Bitmap& out);

  // Draws the source rectangle of the DIB stretched over `dest` (nearest pixel, clipped
  // to the picture). False when the DIB cannot be decoded, the rectangles are unusable
  // (empty, mirrored or outside the DIB), or the work of all records so far would
  // exceed the allowance set by Start.
  bool DrawDib(std::span<const std::uint8_t> header, std::span<const std::uint8_t> bits,
               const DibSource& source, const OutputRect& dest);

  bool drew_anything() const { return drew_anything_; }

 private:
  Bitmap* out_ = nullptr;
  std::uint64_t work_left_ = 0;
  bool drew_anything_ = false;
};

}  // namespace zelu
