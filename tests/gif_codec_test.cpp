/*
 * Builds small GIF files in memory, decodes them with DecodeGif and compares the result letter by
 * letter. A file with several frames gives the first frame at its own size, while a single frame
 * is drawn at its offset on a white canvas of the screen's size. The two cases also treat
 * transparency differently, by colour in the first and by index in the second. The rest covers
 * interlaced rows and cut-off files.
 */
#include "engine/formats/gif_codec.h"

#include <gtest/gtest.h>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::GifFrame;

// 0 red, 1 green, 2 red again, 3 blue.
const std::vector<GifColorType> kColours = {{255, 0, 0}, {0, 255, 0}, {255, 0, 0}, {0, 0, 255}};

// 4 x 2, indexes 0 1 2 3 / 3 2 1 0, at (1, 1) on a 6 x 3 screen.
GifFrame FirstFrame(int transparent_index) {
  return {.left = 1,
          .top = 1,
          .width = 4,
          .height = 2,
          .transparent_index = transparent_index,
          .indexes = {0, 1, 2, 3, 3, 2, 1, 0}};
}

// Its presence alone turns a file into an animation. None of its pixels appear in the expected
// pictures.
const GifFrame kSecondFrame = {.width = 1, .height = 1, .indexes = {3}};

// One letter per pixel, row by row: W white, R red, G green, B blue.
void ExpectPixels(const Bitmap& bmp, int width, int height, const std::string& letters) {
  // An ASSERT here leaves this helper but not the calling test. It still keeps the loop from
  // reading outside a bitmap of the wrong size.
  ASSERT_EQ(bmp.width(), width);
  ASSERT_EQ(bmp.height(), height);
  ASSERT_EQ(bmp.bits_per_pixel(), 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = bmp.row(y) + 3 * x;
      // Stays '?' for a colour outside the four, which matches no expected letter. Bytes are
      // tested in blue, green, red order.
      char seen = '?';
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) seen = 'W';
      if (p[0] == 0 && p[1] == 0 && p[2] == 255) seen = 'R';
      if (p[0] == 0 && p[1] == 255 && p[2] == 0) seen = 'G';
      if (p[0] == 255 && p[1] == 0 && p[2] == 0) seen = 'B';
      EXPECT_EQ(seen, letters[y * width + x]) << "at " << x << "," << y;
    }
}

TEST(GifDecode, AnimationGivesFirstFrameWithItsTransparentColourOnWhite) {
  Bitmap out;
  // With index 0 transparent, the first row 0 1 2 3 becomes W G W B.
  ASSERT_TRUE(DecodeGif(fixtures::WriteGif(6, 3, kColours, {FirstFrame(0), kSecondFrame}), out));
  // Index 2 has the transparent colour too, so it is white as well.
  ExpectPixels(out, 4, 2,
               "WGWB"
               "BWGW");
}

TEST(GifDecode, AnimationWithoutTransparencyIsTheFrameAsIs) {
  Bitmap out;
  ASSERT_TRUE(DecodeGif(
      fixtures::WriteGif(6, 3, kColours, {FirstFrame(NO_TRANSPARENT_COLOR), kSecondFrame}), out));
  // The same frame without transparency keeps its reds, and the screen size of 6 x 3 is still
  // ignored.
  ExpectPixels(out, 4, 2,
               "RGRB"
               "BRGR");
}

TEST(GifDecode, SingleFrameIsDrawnOnTheWhiteScreenSkippingItsTransparentIndex) {
  Bitmap out;
  ASSERT_TRUE(DecodeGif(fixtures::WriteGif(6, 3, kColours, {FirstFrame(0)}), out));
  // The frame starts at (1, 1). Index 0 lets the white through, but index 2 stays red although its
  // colour is the same.
  ExpectPixels(out, 6, 3,
               "WWWWWW"
               "WWGRBW"
               "WBRGWW");
}

TEST(GifDecode, InterlacedRowsComeBackInOrder) {
  // Ten rows are enough for all four interlace passes, which store them in the order 0 8 4 2 6 1 3
  // 5 7 9.
  GifFrame frame{.width = 1, .height = 10, .interlaced = true, .indexes = {}};
  const std::string letters = "RGBWRRGGBB";
  const std::vector<GifColorType> colours = {
      {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  // A letter's position in "RGBW" is its index in the colours above, so the two orders must agree.
  for (char c : letters)
    frame.indexes.push_back(static_cast<std::uint8_t>(std::string("RGBW").find(c)));
  Bitmap out;
  ASSERT_TRUE(DecodeGif(fixtures::WriteGif(1, 10, colours, {frame}), out));
  ExpectPixels(out, 1, 10, letters);
}

TEST(GifDecode, BrokenFilesFail) {
  const Bytes file = fixtures::WriteGif(6, 3, kColours, {FirstFrame(0)});
  Bitmap out;
  // Cuts the file in the middle, after the 13 bytes of signature and screen descriptor, and down
  // to nothing.
  for (const std::size_t keep : {file.size() / 2, std::size_t{13}, std::size_t{0}}) {
    EXPECT_FALSE(DecodeGif(std::span(file).first(keep), out)) << keep;
  }
  const Bytes text = {'G', 'I', 'F', '8', '9', 'a'};
  EXPECT_FALSE(DecodeGif(text, out));
}

}  // namespace
}  // namespace zelu
