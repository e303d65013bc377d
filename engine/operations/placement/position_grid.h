// The nine anchor positions of a block laid on a picture (the text block, the watermark
// stamp): codes 0 to 8 are the cells of a 3 x 3 grid, row by row from the top left.
#pragma once

#include <cstdint>

namespace zelu {

struct GridCorner {
  int x = 0;
  int y = 0;
  bool operator==(const GridCorner&) const = default;
};

// Top-left corner of a block_width x block_height block in a target_width x
// target_height target. The offsets, in target pixels, count inward from the anchored
// edges; the offset of a centred axis is not used. Codes outside 0 to 7 anchor at the
// bottom right. Results beyond the int range are held to it.
GridCorner CornerInGrid(int target_width, int target_height, int block_width, int block_height,
                        int code, std::int64_t offset_x, std::int64_t offset_y);

}  // namespace zelu
