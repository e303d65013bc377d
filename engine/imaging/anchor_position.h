// The nine anchor positions of a text or watermark block: codes 0 to 8, a 3 x 3 grid
// row by row.
#pragma once

namespace zelu {

struct BlockPosition {
  int x = 0;
  int y = 0;
  bool operator==(const BlockPosition&) const = default;
};

// Top-left corner of a block_width x block_height block (designed size) in a target of
// target_width x target_height: block size and offsets are multiplied by scale and taken
// to the nearest integer; the offsets count from the anchored edges, and the offset of a
// centred axis is not used. Codes outside 0 to 7 anchor at the bottom right.
BlockPosition AnchoredBlockPosition(int target_width, int target_height, int block_width,
                                    int block_height, int code, double scale, int offset_x,
                                    int offset_y);

}  // namespace zelu
