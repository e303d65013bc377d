#include "engine/operations/watermark/place_stamp.h"

#include <algorithm>
#include <limits>

#include "engine/core/rounding.h"

namespace zelu {

BlockPosition PlaceStamp(const Bitmap& target, const Bitmap& stamp,
                         const StampAttributes& attributes, double scale) {
  // Held to the int range, which already places the stamp far outside any picture.
  const auto scaled = [scale](int offset) {
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(RoundHalfEven(std::clamp(offset * scale, kLow, kHigh)));
  };
  // The stamp was built at its scaled size, so the table gets it at scale 1.
  return AnchoredBlockPosition(target.width(), target.height(), stamp.width(), stamp.height(),
                               attributes.position, 1.0, scaled(attributes.offset_x),
                               scaled(attributes.offset_y));
}

}  // namespace zelu
