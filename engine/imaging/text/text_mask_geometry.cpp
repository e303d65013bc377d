/*
 * Computes mask sizes and line positions with plain arithmetic and no shared state. Both functions
 * reserve the absolute shadow offset, so the text and its shifted shadow use the same room.
 */
#include "engine/imaging/text/text_mask_geometry.h"

#include <cstdlib>

#include "engine/core/rounding.h"

namespace zelu {

MaskSize TextMaskSize(int max_line_width, int line_count, int line_height, int shadow_dx,
                      int shadow_dy, int smooth_factor) {
  const bool supersampled = smooth_factor >= 2 && smooth_factor <= 4;
  // Gives 1 without supersampling and 7 for a factor of 4.
  const int margin = 2 * (supersampled ? smooth_factor : 1) - 1;
  MaskSize size;
  // Widening before std::abs and before the multiplication below keeps extreme int values from
  // overflowing.
  size.width = RoundHalfEven(max_line_width * 1.1) + std::abs(std::int64_t{shadow_dx}) +
               (supersampled ? margin : 0);
  size.height = std::int64_t{line_count} * line_height + std::abs(std::int64_t{shadow_dy}) + margin;
  return size;
}

LineOrigin TextLineOrigin(MaskPass pass, int align, int mask_width, int shadow_dx, int shadow_dy,
                          int line_width, int space_width, int line_index, int line_height) {
  const int available = mask_width - std::abs(shadow_dx);
  LineOrigin origin;
  if (align == 1) {
    origin.x = (available - line_width) / 2;
  } else if (align == 2) {
    origin.x = available - line_width;
  } else {
    origin.x = space_width / 2;
  }
  const bool text_pass = pass == MaskPass::kText;
  // Only one pass moves per axis: with shadow_dx = -3 the text moves right by 3 and the shadow
  // stays, while with 3 the shadow moves instead.
  if (shadow_dx <= 0 && text_pass) origin.x -= shadow_dx;
  if (shadow_dx > 0 && !text_pass) origin.x += shadow_dx;
  int shift = 0;
  if (shadow_dy <= 0 && text_pass) shift = -shadow_dy;
  if (shadow_dy > 0 && !text_pass) shift = shadow_dy;
  origin.y = line_height * line_index + shift;
  return origin;
}

}  // namespace zelu
