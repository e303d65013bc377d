/*
 * Builds SGI files in memory with the fixture writer, decodes them with DecodeSgi and compares the
 * result with the picture that went in. The good files cover the channel counts one to four, both
 * sample sizes and both storage kinds, then the choice of output depth and the rounding of wide
 * samples. The broken ones start from a valid file and are damaged at fixed byte offsets, so those
 * offsets depend on the layout WriteSgi produces.
 */
#include "engine/formats/sgi_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::Picture;
using fixtures::Rgba;

// Rows differ top to bottom and runs repeat within rows, so row order and both packet
// kinds are seen.
const Picture kGreys{
    3, 2, {{9, 9, 9}, {9, 9, 9}, {200, 200, 200}, {0, 0, 0}, {77, 77, 77}, {77, 77, 77}}};
const Picture kColours = fixtures::SixColours();
// Alpha takes the values 0, 128, 255 and 40, and each row holds a pair of equal pixels beside a
// single one.
const Picture kSeeThrough{3,
                          2,
                          {{255, 0, 0, 0},
                           {255, 0, 0, 0},
                           {0, 0, 255, 128},
                           {1, 2, 3, 255},
                           {4, 5, 6, 40},
                           {4, 5, 6, 40}}};
const Picture kGreySeeThrough{2, 1, {{9, 9, 9, 0}, {200, 200, 200, 255}}};

TEST(SgiCodec, DecodesEachChannelCountSampleSizeAndStorage) {
  struct Case {
    int channels;
    const Picture* picture;
    int bits_out;
  };
  // Each picture suits its channel count: grey values for one and two channels, alpha for two and
  // four. Alpha that is not fully opaque raises the result from 24 to 32 bits.
  const Case cases[] = {
      {1, &kGreys, 24}, {2, &kGreySeeThrough, 32}, {3, &kColours, 24}, {4, &kSeeThrough, 32}};
  for (const Case& c : cases)
    for (const int sample_bytes : {1, 2})
      for (const bool run_length : {false, true}) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, " << sample_bytes
                                          << " bytes, " << (run_length ? "RLE" : "verbatim"));
        EXPECT_EQ(DecodeOk(DecodeSgi,
                           fixtures::WriteSgi(*c.picture, c.channels, sample_bytes, run_length),
                           c.bits_out),
                  *c.picture);
      }
}

// The file stores a fourth channel, but nothing in the picture is transparent, so the decoder has
// to look at the alpha values and not only at the channel count.
TEST(SgiCodec, OpaqueAlphaGivesTwentyFourBits) {
  EXPECT_EQ(DecodeOk(DecodeSgi, fixtures::WriteSgi(kColours, 4, 1, true), 24), kColours);
}

TEST(SgiCodec, ScalesSixteenBitSamplesRounded) {
  // One grey pixel of 32768: 32768 * 255 / 65535 = 127.5 -> 128.
  Bytes file = fixtures::WriteSgi(Picture{1, 1, {Rgba{0, 0, 0}}}, 1, 2, false);
  // Samples are big-endian and start after the 512-byte header. Read in the wrong order, 0x0080
  // would be 128 and scale to 0.
  file[512] = 0x80;
  file[513] = 0x00;
  EXPECT_EQ(DecodeOk(DecodeSgi, file), (Picture{1, 1, {Rgba{128, 128, 128}}}));
}

TEST(SgiCodec, RefusesBrokenFiles) {
  const Bytes verbatim = fixtures::WriteSgi(kColours, 3, 1, false);
  const Bytes rle = fixtures::WriteSgi(kColours, 3, 1, true);
  // The first row's start and length sit at 512 and 512 + 4 * rows (6 rows).
  auto with_be32 = [](Bytes b, std::size_t at, std::uint32_t v) {
    // Writes the highest byte first: 100000 is stored as 00 01 86 A0. The file is passed by value,
    // so the shared valid one stays intact for the other cases.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    return b;
  };
  // Two picture rows in three channels make six stored rows. Six 4-byte starts and six 4-byte
  // lengths follow the header, so packet data begins at 512 + 48 = 560. A zero there ends the row
  // before its first pixel.
  const std::uint32_t first_row = 512 + 8 * 6;
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"zero bytes", {}},
      {"header cut short", Truncated(verbatim, verbatim.size() - 100)},
      {"wrong magic", WithByte(verbatim, 1, 0)},
      {"verbatim rows cut short", Truncated(verbatim, 1)},
      {"run-length rows cut short", Truncated(rle, 1)},
      {"row starts past the end", with_be32(rle, 512, 100000)},
      {"row shorter than a full row", with_be32(rle, 512 + 24, 3)},
      {"row that ends early", WithByte(rle, first_row, 0)},
      {"storage 2", WithByte(verbatim, 2, 2)},
      {"three-byte samples", WithByte(verbatim, 3, 3)},
      {"five channels", WithByte(verbatim, 11, 5)},
      {"dimension 4", WithByte(verbatim, 5, 4)},
      {"colour-map file", WithByte(verbatim, 107, 1)},
      {"zero width", WithByte(verbatim, 7, 0)},
      {"over the pixel limit", WithByte(WithByte(verbatim, 6, 0x9C), 7, 0x41)},  // 40001 wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeSgi, c.file));
  }
}

}  // namespace
}  // namespace zelu
