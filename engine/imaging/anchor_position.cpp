/*
 * Places a scaled block on a 3 x 3 grid by working out three candidate positions per axis and
 * picking one by the code's column and row.
 */
#include "engine/imaging/anchor_position.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/rounding.h"

namespace zelu {

BlockPosition AnchoredBlockPosition(int target_width, int target_height, int block_width,
                                    int block_height, int code, double scale, int offset_x,
                                    int offset_y) {
  // 64-bit and clamped, so that absurd offsets in a command place the block far outside
  // instead of overflowing.
  const auto scaled = [scale](int value) -> std::int64_t {
    // The limit of 1e15 fits a 64-bit integer with ample room for the subtractions below.
    return RoundHalfEven(std::clamp(value * scale, -1e15, 1e15));
  };
  const std::int64_t w = scaled(block_width);
  const std::int64_t h = scaled(block_height);
  const std::int64_t x_offset = scaled(offset_x);
  const std::int64_t y_offset = scaled(offset_y);
  // Code 5 gives column 2 and row 1, the right edge at mid-height; code 8 takes the fallback,
  // which is the same bottom right corner.
  const int column = code >= 0 && code <= 7 ? code % 3 : 2;
  const int row = code >= 0 && code <= 7 ? code / 3 : 2;
  const std::int64_t left[3] = {x_offset, (target_width - w) / 2, target_width - w - x_offset};
  const std::int64_t top[3] = {y_offset, (target_height - h) / 2, target_height - h - y_offset};
  const auto to_int = [](std::int64_t v) {
    // Clamped again, since a plain cast would wrap far positions back towards the target.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  };
  return {to_int(left[column]), to_int(top[row])};
}

}  // namespace zelu
