/*
 * Splits a position code into a grid column and row, then works out each axis separately by the
 * same edge rule. The sums are done in 64 bits and narrowed to int only at the end.
 */
#include "operations/placement/position_grid.h"

#include <algorithm>
#include <limits>

namespace zelu {

namespace {

// Left (or top) edge for the grid column (or row) index: near edge, centre, far edge.
std::int64_t Edge(int index, std::int64_t target, std::int64_t block, std::int64_t offset) {
  switch (index) {
    case 0:
      return offset;
    case 1:
      // Goes negative when the block is larger than the target, so it overhangs both sides: target
      // 100 and block 140 give -20.
      return (target - block) / 2;
    default:
      return target - block - offset;
  }
}

int ToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

GridCorner CornerInGrid(int target_width, int target_height, int block_width, int block_height,
                        int code, std::int64_t offset_x, std::int64_t offset_y) {
  const bool listed = code >= 0 && code <= 7;
  // Code 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, the middle of the right edge.
  const int column = listed ? code % 3 : 2;
  const int row = listed ? code / 3 : 2;
  return {ToInt(Edge(column, target_width, block_width, offset_x)),
          ToInt(Edge(row, target_height, block_height, offset_y))};
}

}  // namespace zelu
