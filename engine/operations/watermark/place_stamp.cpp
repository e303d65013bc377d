#include "operations/watermark/place_stamp.h"

#include <algorithm>
#include <cstdint>

#include "core/rounding.h"

namespace zelu {

GridCorner PlaceStamp(const Bitmap& target, const Bitmap& stamp, const StampAttributes& attributes,
                      double scale) {
  // Held far beyond any picture so that an absurd offset cannot overflow.
  const auto scaled = [scale](int offset) -> std::int64_t {
    return RoundHalfEven(std::clamp(offset * scale, -1e15, 1e15));
  };
  return CornerInGrid(target.width(), target.height(), stamp.width(), stamp.height(),
                      attributes.position, scaled(attributes.offset_x),
                      scaled(attributes.offset_y));
}

}  // namespace zelu
