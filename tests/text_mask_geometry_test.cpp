#include "engine/imaging/text/text_mask_geometry.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(TextMaskSize, WidthHeightAndTheSmoothingMargin) {
  const struct {
    int max_line_width, lines, line_height, dx, dy, factor;
    MaskSize expected;
  } cases[] = {
      // nearest(100 x 1.1) = 110; f = 1 adds nothing across and 1 down.
      {100, 2, 20, 1, 1, 1, {111, 42}},
      // f = 3: + 5 both ways; negative offsets count by their size.
      {300, 1, 60, -6, -3, 3, {300 + 30 + 6 + 5, 60 + 3 + 5}},
      {50, 3, 10, 0, 0, 2, {55 + 3, 30 + 3}},
      {40, 1, 16, 0, 0, 4, {44 + 7, 16 + 7}},
      // Factors outside 2..4 draw at size.
      {100, 1, 20, 0, 0, 5, {110, 21}},
      // 5 x 1.1 = 5.5 goes to the even 6; 15 x 1.1 = 16.5 to 16.
      {5, 1, 10, 0, 0, 1, {6, 11}},
      {15, 1, 10, 0, 0, 1, {16, 11}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextMaskSize(c.max_line_width, c.lines, c.line_height, c.dx, c.dy, c.factor),
              c.expected)
        << c.max_line_width << " " << c.factor;
}

TEST(TextLineOrigin, AlignmentAndShadowShifts) {
  // Mask 130 wide, line 80 wide, space 9, line height 20, second line (k = 1).
  const struct {
    MaskPass pass;
    int align, dx, dy;
    LineOrigin expected;
  } cases[] = {
      // Left and vertical modes start half a space in.
      {MaskPass::kText, 0, 0, 0, {4, 20}},
      {MaskPass::kText, 3, 0, 0, {4, 20}},
      {MaskPass::kText, 4, 0, 0, {4, 20}},
      // Centre and right use the width left by the shadow: A = 130 - |dx|.
      {MaskPass::kText, 1, 10, 0, {(120 - 80) / 2, 20}},
      {MaskPass::kText, 2, 10, 0, {120 - 80, 20}},
      // Positive offsets move the shadow pass; the text pass stays.
      {MaskPass::kShadow, 0, 10, 6, {4 + 10, 20 + 6}},
      {MaskPass::kText, 0, 10, 6, {4, 20}},
      // Negative offsets move the text pass; the shadow stays at the block's edge.
      {MaskPass::kText, 0, -10, -6, {4 + 10, 20 + 6}},
      {MaskPass::kShadow, 0, -10, -6, {4, 20}},
      // Zero offsets count with the negative ones and move nothing.
      {MaskPass::kShadow, 2, 0, 0, {130 - 80, 20}},
      // Centre of an odd remainder truncates toward zero, also below zero.
      {MaskPass::kText, 1, 0, 0, {(130 - 80) / 2, 20}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TextLineOrigin(c.pass, c.align, 130, c.dx, c.dy, 80, 9, 1, 20), c.expected)
        << "align " << c.align << " dx " << c.dx << " pass " << static_cast<int>(c.pass);
  EXPECT_EQ(TextLineOrigin(MaskPass::kText, 1, 10, 0, 0, 13, 9, 0, 20), (LineOrigin{-1, 0}));
}

}  // namespace
}  // namespace zelu
