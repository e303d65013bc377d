#include <gtest/gtest.h>

#include "decode_expect.h"
#include "formats/cel_codec.h"
#include "formats/cut_codec.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::Picture;
using fixtures::Rgba;

Rgba Grey(std::uint8_t v) { return Rgba{v, v, v}; }

// 4 x 2: a run of three 0x10 and a literal 0x20; then a literal of four.
Bytes SmallCut() {
  ByteWriter w;
  w.Le16(4).Le16(2).Le16(0);
  w.Le16(5).Append({0x83, 0x10, 0x01, 0x20, 0x00});
  w.Le16(6).Append({0x04, 1, 2, 3, 4, 0x00});
  return w.bytes();
}

TEST(CutCodec, DecodesRunsAndLiteralsAsGrey) {
  EXPECT_EQ(DecodeOk(DecodeCut, SmallCut()),
            (Picture{4,
                     2,
                     {Grey(0x10), Grey(0x10), Grey(0x10), Grey(0x20),  //
                      Grey(1), Grey(2), Grey(3), Grey(4)}}));
}

TEST(CutCodec, RefusesBrokenFiles) {
  const Bytes good = SmallCut();
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"zero bytes", {}},
      {"lines cut short", Truncated(good, 1)},
      {"line length past the end", WithByte(good, 6, 50)},
      {"line that ends early", WithByte(good, 8 + 2, 0x00)},
      {"zero width", WithByte(good, 0, 0)},
      {"more lines than the data can hold", WithByte(good, 2, 200)},
      {"over the pixel limit", WithByte(WithByte(good, 0, 0x41), 1, 0x9C)},  // 40001 wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeCut, c.file));
  }
}

// 3 x 1 using indexes 0, 1, 255; palette samples are 6-bit (0 to 63).
Bytes SmallCel() {
  ByteWriter w;
  w.Le16(0x9119).Le16(3).Le16(1).Le16(0).Le16(0).U8(8).U8(0).Le32(3).Zeros(16);
  Bytes palette(768, 0);
  palette[3] = 63;  // index 1: red 63, green 0, blue 32
  palette[5] = 32;
  palette[765] = 21;  // index 255: 21, 42, 63
  palette[766] = 42;
  palette[767] = 63;
  w.Append(palette).Append({0, 1, 255});
  return w.bytes();
}

TEST(CelCodec, DecodesPixelsThroughTheSixBitPalette) {
  // 32 * 255 / 63 = 129.5 -> 130; 21 -> 85; 42 -> 170.
  EXPECT_EQ(DecodeOk(DecodeCel, SmallCel()),
            (Picture{3, 1, {Rgba{0, 0, 0}, Rgba{255, 0, 130}, Rgba{85, 170, 255}}}));
}

TEST(CelCodec, RefusesBrokenFiles) {
  const Bytes good = SmallCel();
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"zero bytes", {}},
      {"wrong magic", WithByte(good, 0, 0x18)},
      {"16 bits per pixel", WithByte(good, 10, 16)},
      {"compressed", WithByte(good, 11, 1)},
      {"palette cut short", Truncated(good, 100)},
      {"pixels cut short", Truncated(good, 1)},
      {"zero height", WithByte(good, 4, 0)},
      {"over the pixel limit", WithByte(WithByte(good, 2, 0x41), 3, 0x9C)},  // 40001 wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeCel, c.file));
  }
}

}  // namespace
}  // namespace zelu
