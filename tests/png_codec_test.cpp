/*
 * Checks DecodePng by round trip: each test builds a PNG in memory with fixtures::WritePng,
 * decodes it into a Bitmap and compares bytes. Files hold samples in red, green, blue order while
 * bitmaps hold blue first, so expected triples read reversed against the input rows. The last
 * argument of DecodePng chooses between colours laid on white and a 32-bit result with alpha.
 * Failure tests also look at what a rejected file leaves in the output bitmap.
 */
#include "engine/formats/png_codec.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/image_writers.h"
#include "scoped_pixel_limit.h"

namespace zelu {
namespace {

using fixtures::Bytes;

// Steps by the bitmap's own pixel size, so it serves 24- and 32-bit results alike. A fourth byte
// is not looked at; tests that care about alpha read the row directly. The pixel must lie inside
// the bitmap, hence the size assertions before most calls.
void ExpectBgr(const Bitmap& bmp, int x, int y, int b, int g, int r) {
  const std::uint8_t* p = bmp.row(y) + bmp.bytes_per_pixel() * x;
  EXPECT_EQ(p[0], b) << x << "," << y;
  EXPECT_EQ(p[1], g) << x << "," << y;
  EXPECT_EQ(p[2], r) << x << "," << y;
}

// 3 x 1 RGBA: opaque red, transparent green, half-covered black.
Bytes RgbaPng() {
  return fixtures::WritePng({.width = 3,
                             .height = 1,
                             .colour_type = PNG_COLOR_TYPE_RGBA,
                             .rows = {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 128}});
}

TEST(PngDecode, AlphaIsLaidOnWhiteFor24Bits) {
  Bitmap out;
  ASSERT_TRUE(DecodePng(RgbaPng(), out, false));
  ASSERT_EQ(out.bits_per_pixel(), 24);
  ASSERT_EQ(out.width(), 3);
  ExpectBgr(out, 0, 0, 0, 0, 255);
  ExpectBgr(out, 1, 0, 255, 255, 255);
  // (0 * 128 + 255 * 127 + 127) / 255 = 127
  ExpectBgr(out, 2, 0, 127, 127, 127);
}

TEST(PngDecode, KeepAlphaGivesStraightBgra) {
  Bitmap out;
  ASSERT_TRUE(DecodePng(RgbaPng(), out, true));
  ASSERT_EQ(out.bits_per_pixel(), 32);
  ExpectBgr(out, 0, 0, 0, 0, 255);
  EXPECT_EQ(out.row(0)[3], 255);
  // Straight alpha: the fully transparent pixel keeps its green instead of turning white or being
  // multiplied down to black.
  ExpectBgr(out, 1, 0, 0, 255, 0);
  // Alpha of pixel x sits at byte 4 * x + 3, so bytes 3, 7 and 11 belong to the three pixels.
  EXPECT_EQ(out.row(0)[7], 0);
  EXPECT_EQ(out.row(0)[11], 128);
}

TEST(PngDecode, SixteenBitGreyAndPaletteFiles) {
  Bitmap out;
  // 16-bit samples c * 257 are c in 8 bits.
  ASSERT_TRUE(DecodePng(fixtures::WritePng({.width = 2,
                                            .height = 1,
                                            .colour_type = PNG_COLOR_TYPE_RGB,
                                            .bit_depth = 16,
                                            .rows = {0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0xFF, 0xFF,
                                                     0, 0, 0x80, 0x80}}),
                        out, false));
  ExpectBgr(out, 0, 0, 0x56, 0x34, 0x12);
  ExpectBgr(out, 1, 0, 0x80, 0, 0xFF);

  ASSERT_TRUE(DecodePng(
      fixtures::WritePng(
          {.width = 2, .height = 1, .colour_type = PNG_COLOR_TYPE_GRAY, .rows = {7, 200}}),
      out, false));
  ExpectBgr(out, 0, 0, 7, 7, 7);
  ExpectBgr(out, 1, 0, 200, 200, 200);

  // 2-bit palette; entry 1 fully transparent through tRNS.
  ASSERT_TRUE(DecodePng(fixtures::WritePng({.width = 3,
                                            .height = 1,
                                            .colour_type = PNG_COLOR_TYPE_PALETTE,
                                            .bit_depth = 2,
                                            .rows = {0b00'01'10'00},
                                            .palette = {{10, 20, 30}, {1, 2, 3}, {0, 0, 250}},
                                            .palette_alpha = {255, 0}}),
                        out, false));
  ASSERT_EQ(out.width(), 3);
  // Indices are packed from the high bits down: 00, 01, 10, then two unused bits. Entry 0 is
  // stored as red 10, green 20, blue 30 and so comes out as 30, 20, 10.
  ExpectBgr(out, 0, 0, 30, 20, 10);
  ExpectBgr(out, 1, 0, 255, 255, 255);
  // The alpha list has only two values; PNG treats palette entries beyond it as opaque, so entry 2
  // keeps its blue.
  ExpectBgr(out, 2, 0, 250, 0, 0);
}

TEST(PngDecode, InterlacedSixteenBitFilesMatchTheirTwins) {
  // 11 x 9 gives every one of the seven Adam7 passes some pixels.
  constexpr int kWidth = 11;
  constexpr int kHeight = 9;
  const struct {
    int colour_type;
    int channels;
  } cases[] = {{PNG_COLOR_TYPE_GRAY, 1},
               {PNG_COLOR_TYPE_RGB, 3},
               {PNG_COLOR_TYPE_GRAY_ALPHA, 2},
               {PNG_COLOR_TYPE_RGBA, 4}};
  for (const auto& c : cases) {
    // Big-endian samples from a multiplicative hash: both bytes of each vary, and so do
    // the alpha levels.
    Bytes rows;
    for (int i = 0; i < kWidth * kHeight * c.channels; ++i) {
      // The cast keeps the low 16 bits: i = 0 gives 12345, bytes 0x30 0x39, and i = 1 gives 52848,
      // bytes 0xCE 0x70.
      const auto sample = static_cast<std::uint16_t>(12345u + 40503u * static_cast<unsigned>(i));
      rows.push_back(static_cast<std::uint8_t>(sample >> 8));
      rows.push_back(static_cast<std::uint8_t>(sample));
    }
    fixtures::PngPicture picture{.width = kWidth,
                                 .height = kHeight,
                                 .colour_type = c.colour_type,
                                 .bit_depth = 16,
                                 .rows = rows};
    const Bytes plain = fixtures::WritePng(picture);
    // Set only after the plain file is written, so both files come from the same samples and
    // differ in interlacing alone.
    picture.interlaced = true;
    const Bytes interlaced = fixtures::WritePng(picture);
    for (const bool keep_alpha : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "colour type " << c.colour_type << ", keep_alpha " << keep_alpha);
      Bitmap expected, actual;
      ASSERT_TRUE(DecodePng(plain, expected, keep_alpha));
      ASSERT_TRUE(DecodePng(interlaced, actual, keep_alpha));
      ASSERT_EQ(actual.width(), kWidth);
      ASSERT_EQ(actual.height(), kHeight);
      ASSERT_EQ(actual.bits_per_pixel(), expected.bits_per_pixel());
      // Counts pixel bytes only, 33 or 44 for 11 pixels, so anything a row may hold past its last
      // pixel stays out of the comparison.
      const int row_bytes = kWidth * actual.bytes_per_pixel();
      for (int y = 0; y < kHeight; ++y)
        EXPECT_TRUE(std::equal(actual.row(y), actual.row(y) + row_bytes, expected.row(y)))
            << "row " << y;
    }
  }
}

TEST(PngDecode, HonoursTheConfiguredPixelLimit) {
  const ScopedPixelLimit limit(PixelLimit{3, 6});
  const auto grey = [](int width, int height) {
    return fixtures::WritePng({.width = width,
                               .height = height,
                               .colour_type = PNG_COLOR_TYPE_GRAY,
                               .rows = Bytes(static_cast<std::size_t>(width) * height, 9)});
  };
  Bitmap out;
  // Exactly at the limit: 3 wide and 6 pixels in all.
  EXPECT_TRUE(DecodePng(grey(3, 2), out, false));
  // Only 4 pixels, so it is the width of 4 against 3 that gets it refused.
  EXPECT_FALSE(DecodePng(grey(4, 1), out, false));
  EXPECT_FALSE(DecodePng(grey(1, 7), out, false));
  // The bitmap held the 3 x 2 picture from the first call, so a refused file must also clear
  // earlier contents.
  EXPECT_TRUE(out.empty());
}

TEST(PngDecode, TruncatedOrForeignBytesFail) {
  Bytes file = fixtures::WritePng(
      {.width = 64, .height = 64, .colour_type = PNG_COLOR_TYPE_GRAY, .rows = Bytes(64 * 64, 1)});
  Bitmap out;
  // The whole file has to decode first, otherwise the failures below would say nothing about the
  // cut.
  ASSERT_TRUE(DecodePng(file, out, false));
  // The closing IEND chunk takes 12 bytes, so dropping 13 also damages the chunk before it.
  // Signature and IHDR take 33 bytes, so 40 ends inside the next chunk's header; 0 is empty input.
  for (const std::size_t keep :
       {file.size() - 13, file.size() / 2, std::size_t{40}, std::size_t{0}}) {
    Bitmap partial;
    EXPECT_FALSE(DecodePng(std::span(file).first(keep), partial, false)) << keep;
    EXPECT_TRUE(partial.empty());
  }
  const Bytes text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(DecodePng(text, out, false));
}

}  // namespace
}  // namespace zelu
