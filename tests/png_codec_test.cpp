#include "formats/png_codec.h"

#include <gtest/gtest.h>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;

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
  ExpectBgr(out, 1, 0, 0, 255, 0);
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
  ExpectBgr(out, 0, 0, 30, 20, 10);
  ExpectBgr(out, 1, 0, 255, 255, 255);
  ExpectBgr(out, 2, 0, 250, 0, 0);
}

TEST(PngDecode, TruncatedOrForeignBytesFail) {
  Bytes file = fixtures::WritePng(
      {.width = 64, .height = 64, .colour_type = PNG_COLOR_TYPE_GRAY, .rows = Bytes(64 * 64, 1)});
  Bitmap out;
  ASSERT_TRUE(DecodePng(file, out, false));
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
