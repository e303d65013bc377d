// Where the text renderer puts things inside its masks: the mask size and the origin of
// each line in the text and the shadow pass. All values are at the drawing size.
#pragma once

#include <cstdint>

namespace zelu {

// Wide enough for any sizes of lines, offsets and line counts; checked against the pixel
// limit before a mask is made.
struct MaskSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool operator==(const MaskSize&) const = default;
};

// Width: nearest(max_line_width x 1.1) + |shadow_dx|, plus 2f - 1 for a smooth factor f
// of 2 to 4. Height: lines x line_height + |shadow_dy| + 2f - 1, f counting as 1 unless
// it is 2 to 4.
MaskSize TextMaskSize(int max_line_width, int line_count, int line_height, int shadow_dx,
                      int shadow_dy, int smooth_factor);

enum class MaskPass { kText, kShadow };

struct LineOrigin {
  int x = 0;
  int y = 0;
  bool operator==(const LineOrigin&) const = default;
};

// Top-left corner of line line_index in a mask mask_width wide. Align 1 centres the line
// and 2 puts it at the right of the width left by the shadow; others start half a space
// in. The shadow offsets shift the text pass (negative offsets) or the shadow pass
// (positive ones), so the shadow lies at the signed offsets from the text.
LineOrigin TextLineOrigin(MaskPass pass, int align, int mask_width, int shadow_dx, int shadow_dy,
                          int line_width, int space_width, int line_index, int line_height);

}  // namespace zelu
