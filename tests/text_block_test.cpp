// The add-text block drawn onto a bitmap without a run: anchoring, scaling by picture
// width / SrcW, vertical layout, and the failures it reports.
#include "engine/operations/text/text_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pixel_fixtures.h"

namespace zelu {
namespace {

TextCommand Command(int align, int position, int offset_x, int offset_y, int source_width) {
  TextCommand command;
  command.font_name = "DejaVu Sans";
  command.point_size = 18;
  command.font_colour = 0x0000FF;  // red
  command.align = align;
  command.position = position;
  command.offset_x = offset_x;
  command.offset_y = offset_y;
  command.source_width = source_width;
  return command;
}

TEST(DrawTextBlock, AnchoredAndScaledByPictureWidthOverSampleWidth) {
  const struct {
    const char* text;
    const char* laid_out;  // as the renderer is to get it
    TextCommand command;
    int width, height;
    // The corner for a block of w x h pixels as drawn (already scaled).
    int (*left)(int w);
    int (*top)(int h);
  } cases[] = {
      // Twice the sample's width: offsets 10 and 20 count 20 and 40.
      {"Zelu", "Zelu", Command(1, 8, 10, 20, 200), 400, 200, [](int w) { return 400 - w - 20; },
       [](int h) { return 200 - h - 40; }},
      // Vertical from the left: each line a column.
      {"ab\nc", "ac\nb\u3000", Command(3, 0, 5, 7, 120), 120, 120, [](int) { return 5; },
       [](int) { return 7; }},
      // Half the sample's width, centred: the offsets are not used.
      {"Zelu 2026", "Zelu 2026", Command(0, 4, 30, 30, 240), 120, 80,
       [](int w) { return (120 - w) / 2; }, [](int h) { return (80 - h) / 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Bitmap original = testing::PatternBitmap(c.width, c.height, 24, 3);
    Bitmap picture = original.Clone();
    std::string reason = "untouched";
    ASSERT_TRUE(DrawTextBlock(picture, c.command, c.text, &reason));
    EXPECT_EQ(reason, "");

    const double scale = static_cast<double>(c.width) / c.command.source_width;
    TKorImageFont renderer;
    ConfigureRenderer(c.command, renderer);
    renderer.Render(c.laid_out);
    const int w = static_cast<int>(std::nearbyint(renderer.text_mask().width() * scale));
    const int h = static_cast<int>(std::nearbyint(renderer.text_mask().height() * scale));
    renderer.set_position(c.left(w), c.top(h));
    Bitmap expected = original.Clone();
    renderer.DrawOn(expected, scale);
    EXPECT_TRUE(testing::SamePixels(picture, expected));
    EXPECT_FALSE(testing::SamePixels(picture, original));
  }
}

TEST(DrawTextBlock, EmptyTextDrawsNothing) {
  const Bitmap original = testing::PatternBitmap(50, 40, 24, 1);
  Bitmap picture = original.Clone();
  EXPECT_TRUE(DrawTextBlock(picture, Command(1, 8, 0, 0, 50), ""));
  EXPECT_TRUE(testing::SamePixels(picture, original));
}

TEST(DrawTextBlock, FailuresAreReportedAndLeaveThePicture) {
  TextCommand huge = Command(1, 8, 0, 0, 50);
  huge.point_size = 100000;
  const TextCommand cases[] = {Command(1, 8, 0, 0, 0), Command(1, 8, 0, 0, -50), huge};
  for (const TextCommand& command : cases) {
    SCOPED_TRACE(command.source_width);
    const Bitmap original = testing::PatternBitmap(50, 40, 24, 2);
    Bitmap picture = original.Clone();
    std::string reason;
    EXPECT_FALSE(DrawTextBlock(picture, command, "Zelu", &reason));
    EXPECT_NE(reason, "");
    EXPECT_TRUE(testing::SamePixels(picture, original));
  }
}

TEST(PlaceTextBlock, UsesTheUnturnedMaskAndNeedsOne) {
  const Bitmap target(300, 200);
  TKorImageFont renderer;
  renderer.set_position(7, 9);
  PlaceTextBlock(target, renderer, 4, 1.0, 0, 0);  // nothing rendered yet
  EXPECT_EQ(renderer.pos_x(), 7);
  EXPECT_EQ(renderer.pos_y(), 9);

  renderer.font().name = "DejaVu Sans";
  renderer.font().pixel_height = 20;
  renderer.set_smooth_factor(1);
  renderer.Render("Zelu");
  const int w = renderer.text_mask().width();
  const int h = renderer.text_mask().height();
  PlaceTextBlock(target, renderer, 8, 1.0, 10, 20);
  EXPECT_EQ(renderer.pos_x(), 300 - w - 10);
  EXPECT_EQ(renderer.pos_y(), 200 - h - 20);
}

}  // namespace
}  // namespace zelu
