/*
 * Decodes small CUT and CEL samples and compares the pixels, then damages one part of a good
 * sample at a time and expects a refusal. Refuses also demands that the reader leave its bitmap
 * empty, so a failed decode can't hand on half a picture.
 */
#include <gtest/gtest.h>

#include "decode_expect.h"
#include "engine/formats/cel_codec.h"
#include "engine/formats/cut_codec.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::Picture;
using fixtures::Rgba;

Rgba Grey(std::uint8_t v) { return Rgba{v, v, v}; }

// CUT pixels are single bytes, so each one is expected with the same value in red, green and blue.
TEST(CutCodec, DecodesRunsAndLiteralsAsGrey) {
  EXPECT_EQ(DecodeOk(DecodeCut, fixtures::SampleCut()),
            (Picture{4,
                     2,
                     {Grey(0x10), Grey(0x10), Grey(0x10), Grey(0x20),  //
                      Grey(1), Grey(2), Grey(3), Grey(4)}}));
}

// Width is stored low byte first: 0x41 and 0x9C make 0x9C41 = 40001.
TEST(CutCodec, RefusesBrokenFiles) {
  const Bytes good = fixtures::SampleCut();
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

TEST(CelCodec, DecodesPixelsThroughTheSixBitPalette) {
  // 32 * 255 / 63 = 129.5 -> 130; 21 -> 85; 42 -> 170.
  EXPECT_EQ(DecodeOk(DecodeCel, fixtures::SampleCel()),
            (Picture{3, 1, {Rgba{0, 0, 0}, Rgba{255, 0, 130}, Rgba{85, 170, 255}}}));
}

// The sample has only 3 pixels, so dropping 1 byte cuts the pixels and dropping 100 reaches back
// into the palette.
TEST(CelCodec, RefusesBrokenFiles) {
  const Bytes good = fixtures::SampleCel();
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
