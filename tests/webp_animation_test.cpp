#include <gtest/gtest.h>

#include "engine/core/bitmap.h"
#include "engine/formats/webp_codec.h"
#include "hostile_pictures.h"

namespace zelu {
namespace {

bool IsWhite(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* pixel = bitmap.row(y) + x * bitmap.bytes_per_pixel();
  return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

TEST(WebpAnimation, FirstFrameIsLaidOnTheCanvasAtTheSizeRead) {
  // The corpus's animation: a first frame of 24 x 16 at the canvas's top left corner.
  Bitmap frame;
  ASSERT_TRUE(DecodeWebp(test::CorpusFile("webp/animated.webp"), frame));
  ASSERT_EQ(frame.width(), 24);
  struct Case {
    int canvas;     // a side of the square canvas
    int eighths;    // the scale read at
    int side;       // the canvas read: canvas x eighths / 8, rounded up
    int frame_end;  // where the frame's rows end on it: 24 x side / canvas
  } const cases[] = {
      {240, 8, 240, 24},
      {240, 1, 30, 3},
      {16383, 1, 2048, 3},
  };
  for (const Case& c : cases) {
    JpegShrink shrink;
    shrink.choose_eighths = [&](UprightSize) { return c.eighths; };
    Bitmap picture;
    ASSERT_TRUE(DecodeWebpShrunk(test::AnimationOnCanvas(c.canvas, c.canvas), shrink, picture))
        << c.canvas;
    EXPECT_EQ(shrink.full_size, (UprightSize{c.canvas, c.canvas}));
    ASSERT_EQ(picture.width(), c.side);
    ASSERT_EQ(picture.height(), c.side);
    EXPECT_FALSE(IsWhite(picture, 0, 0)) << c.canvas;
    EXPECT_FALSE(IsWhite(picture, c.frame_end - 1, 0)) << c.canvas;
    EXPECT_TRUE(IsWhite(picture, c.frame_end, 0)) << c.canvas;
    EXPECT_TRUE(IsWhite(picture, c.side - 1, c.side - 1)) << c.canvas;
    if (c.side == c.canvas)  // at full size the frame is the frame as decoded on its own
      for (int y = 0; y < frame.height(); ++y)
        EXPECT_TRUE(std::equal(frame.row(y), frame.row(y) + 24 * 3, picture.row(y))) << y;
  }
}

}  // namespace
}  // namespace zelu
