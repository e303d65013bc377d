/*
 * Computes proportional target sizes by comparing the box's shape with the picture's to decide
 * which side sets the scale; the other side is then rounded from it.
 */
#include "engine/operations/compress/size_fits.h"

#include <cstdint>

#include "engine/core/rounding.h"

namespace zelu {

namespace {

// box_width / box_height >= width / height as real numbers; box_height may be 0, which
// makes the box's ratio infinite.
bool BoxIsWider(int width, int height, int box_width, int box_height) {
  // Cross-multiplying avoids dividing by a zero box_height, and 64 bits keep the products from
  // overflowing.
  return std::int64_t{box_width} * height >= std::int64_t{width} * box_height;
}

int ScaledSide(int side, int numerator, int denominator) {
  return static_cast<int>(
      RoundHalfEvenDiv(std::int64_t{side} * numerator, std::int64_t{denominator}));
}

}  // namespace

std::optional<TargetSize> LongSideFit(int width, int height, int box_width, int box_height) {
  if (height == 0) return std::nullopt;
  if (BoxIsWider(width, height, box_width, box_height)) {
    // 1000x2000 in an 800x800 box: the height decides, giving 400x800.
    if (box_height < height) return TargetSize{ScaledSide(box_height, width, height), box_height};
    return TargetSize{width, height};
  }
  if (box_width < width) return TargetSize{box_width, ScaledSide(box_width, height, width)};
  return TargetSize{width, height};
}

std::optional<TargetSize> ShortSideFit(int width, int height, int box_width, int box_height) {
  if (height == 0 || width == 0) return std::nullopt;
  // Here a wider box sets the width instead: 1000x2000 with 800x800 gives 800x1600.
  if (BoxIsWider(width, height, box_width, box_height))
    return TargetSize{box_width, ScaledSide(box_width, height, width)};
  return TargetSize{ScaledSide(box_height, width, height), box_height};
}

}  // namespace zelu
