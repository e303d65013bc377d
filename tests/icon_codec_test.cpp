#include "engine/formats/icon_codec.h"

#include <gtest/gtest.h>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::IconDibHeader;
using fixtures::IconFile;

// 2 x 2, 24 bits. Stored bottom row first: bottom row blue, green; top row red, white.
// The mask (rows of 4 bytes, bottom first) hides the top-right pixel.
Bytes Dib24() {
  Bytes dib = IconDibHeader(2, 2, 24, 0);
  dib.insert(dib.end(), {255, 0, 0, 0, 255, 0, 0, 0});      // bottom: blue, green, pad 2
  dib.insert(dib.end(), {0, 0, 255, 255, 255, 255, 0, 0});  // top: red, white, pad 2
  dib.insert(dib.end(), {0, 0, 0, 0});                      // bottom mask row
  dib.insert(dib.end(), {0b0100'0000, 0, 0, 0});            // top mask row: x = 1 hidden
  return dib;
}

void ExpectBgra(const Bitmap& bmp, int x, int y, const Bytes& bgra) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(bmp.row(y)[4 * x + i], bgra[i]) << x << "," << y << " byte " << i;
}

TEST(IconDecode, TwentyFourBitEntryTakesItsMask) {
  for (const int type : {1, 2}) {
    Bitmap out;
    ASSERT_TRUE(DecodeIcon(IconFile(type, Dib24()), out)) << type;
    ASSERT_EQ(out.width(), 2);
    ASSERT_EQ(out.height(), 2);
    ASSERT_EQ(out.bits_per_pixel(), 32);
    ExpectBgra(out, 0, 0, {0, 0, 255, 255});
    ExpectBgra(out, 1, 0, {255, 255, 255, 0});
    ExpectBgra(out, 0, 1, {255, 0, 0, 255});
    ExpectBgra(out, 1, 1, {0, 255, 0, 255});
  }
}

TEST(IconDecode, PaletteEntries) {
  // 4 bits, three colours; pixels (top row) 2, 1 and (bottom row) 0, 9 (past the palette).
  Bytes dib = IconDibHeader(2, 2, 4, 3);
  dib.insert(dib.end(), {10, 20, 30, 0, 40, 50, 60, 0, 70, 80, 90, 0});
  dib.insert(dib.end(), {0x09, 0, 0, 0, 0x21, 0, 0, 0});  // bottom row, top row
  dib.insert(dib.end(), {0, 0, 0, 0, 0, 0, 0, 0});        // mask: all shown
  Bitmap out;
  ASSERT_TRUE(DecodeIcon(IconFile(1, dib), out));
  ExpectBgra(out, 0, 0, {70, 80, 90, 255});
  ExpectBgra(out, 1, 0, {40, 50, 60, 255});
  ExpectBgra(out, 0, 1, {10, 20, 30, 255});
  ExpectBgra(out, 1, 1, {0, 0, 0, 255});
}

TEST(IconDecode, ThirtyTwoBitEntryUsesItsAlpha) {
  Bytes dib = IconDibHeader(1, 2, 32, 0);
  dib.insert(dib.end(), {1, 2, 3, 0, 4, 5, 6, 77});  // bottom, top
  Bitmap out;
  ASSERT_TRUE(DecodeIcon(IconFile(1, dib), out));  // no mask needed
  ExpectBgra(out, 0, 0, {4, 5, 6, 77});
  ExpectBgra(out, 0, 1, {1, 2, 3, 0});
}

TEST(IconDecode, PngCompressedEntry) {
  const Bytes png = fixtures::WritePng({.width = 2,
                                        .height = 1,
                                        .colour_type = PNG_COLOR_TYPE_RGBA,
                                        .rows = {1, 2, 3, 4, 5, 6, 7, 8}});
  Bitmap out;
  ASSERT_TRUE(DecodeIcon(IconFile(2, png), out));
  ASSERT_EQ(out.width(), 2);
  ExpectBgra(out, 0, 0, {3, 2, 1, 4});
  ExpectBgra(out, 1, 0, {7, 6, 5, 8});
}

TEST(IconDecode, BrokenFilesFail) {
  const Bytes good = IconFile(1, Dib24());
  Bitmap out;
  for (std::size_t keep = 0; keep < good.size(); keep += 5)
    EXPECT_FALSE(DecodeIcon(std::span(good).first(keep), out)) << keep;
  Bytes wrong_type = good;
  wrong_type[2] = 3;
  EXPECT_FALSE(DecodeIcon(wrong_type, out));
  Bytes far_offset = good;
  far_offset[18] = 0xF0;  // image offset past the end
  EXPECT_FALSE(DecodeIcon(far_offset, out));
  Bytes huge = good;
  huge[22 + 4] = 0xFF, huge[22 + 5] = 0xFF, huge[22 + 6] = 0xFF;  // 16 million columns
  EXPECT_FALSE(DecodeIcon(huge, out));
}

}  // namespace
}  // namespace zelu
