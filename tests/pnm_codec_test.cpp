/*
 * Runs hand-built Netpbm files of kinds P1 to P6 through DecodePnm and checks either the exact
 * pixels or the refusal. Each test is a table of named inputs walked by one loop, and the name
 * goes into the trace so that a failure tells which input broke. The expected pixels also pin the
 * scaling of samples from 0..maxval to 0..255, where halves round up.
 */
#include "engine/formats/pnm_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::FromText;
using fixtures::kBlack;
using fixtures::kWhite;
using fixtures::Picture;
using fixtures::Rgba;

Rgba Grey(std::uint8_t v) { return Rgba{v, v, v}; }

TEST(PnmCodec, DecodesEachKind) {
  const Picture six = fixtures::SixColours();
  ByteWriter p6;
  p6.Text("P6\n3 2\n255\n");
  for (const Rgba& c : six.pixels) p6.U8(c.r).U8(c.g).U8(c.b);
  ByteWriter p5_wide;  // 16-bit samples, most significant byte first
  p5_wide.Text("P5 3 1 65535\n").Be16(32768).Be16(65535).Be16(257);
  ByteWriter p6_wide;
  // A maxval above 255 makes each raw sample two bytes wide, so this single pixel takes six bytes.
  p6_wide.Text("P6 1 1 1000 ").Be16(500).Be16(1000).Be16(0);
  struct Case {
    const char* name;
    Bytes file;
    Picture expected;
  };
  // In P4 each row starts on a new byte with the leftmost pixel in the top bit: 0b01000000 holds 0
  // 1 0 and five padding bits, which reads as white, black, white.
  const Case cases[] = {
      // 1 is black; digits need no separators; comments may sit in the header.
      {"P1",
       FromText("P1\n# made by hand\n3 2\n010\n1 0 1"),
       {3, 2, {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}}},
      // 7 * 255 / 15 = 119; a sample above maxval counts as maxval.
      {"P2 maxval 15",
       FromText("P2 4 1 15 0 7 15 16"),
       {4, 1, {Grey(0), Grey(119), Grey(255), Grey(255)}}},
      {"P3 with comments",
       FromText("P3 #c1\n3 #c2\n2\n#c3\n255\n255 0 0 0 255 0 0 0 255\n"
                "255 255 255 0 0 0 255 255 0\n"),
       six},
      {"P4",
       Bytes{'P', '4', ' ', '3', ' ', '2', '\n', 0b01000000, 0b10100000},
       {3, 2, {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}}},
      {"P5",
       Bytes{'P', '5', ' ', '2', ' ', '1', ' ', '2', '5', '5', '\n', 0, 200},
       {2, 1, {Grey(0), Grey(200)}}},
      // 32768 * 255 / 65535 = 127.5 -> 128; 257 * 255 / 65535 = 1.
      {"P5 maxval 65535", p5_wide.bytes(), {3, 1, {Grey(128), Grey(255), Grey(1)}}},
      {"P6", p6.bytes(), six},
      // 500 * 255 / 1000 = 127.5 -> 128.
      {"P6 maxval 1000", p6_wide.bytes(), {1, 1, {Rgba{128, 255, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeOk(DecodePnm, c.file), c.expected);
  }
}

TEST(PnmCodec, RefusesBrokenFiles) {
  struct Case {
    const char* name;
    Bytes file;
  };
  // The short rasters miss by little: nine P4 pixels need two bytes and get one, and two samples
  // at maxval 256 need four bytes and get three. A plain sample of 70000 is refused, although 16
  // under a maxval of 15 is merely clamped.
  const Case cases[] = {
      {"zero bytes", {}},
      {"PAM", FromText("P7 1 1 255\nxxx")},
      {"no maxval", FromText("P2 1 1")},
      {"maxval 0", FromText("P2 1 1 0 0")},
      {"maxval 65536", FromText("P2 1 1 65536 0")},
      {"letters for the width", FromText("P6 a 1 255\nxyz")},
      {"raster right after maxval", FromText("P5 1 1 255")},
      {"raw samples cut short", FromText("P6 2 1 255\nabcde")},
      {"16-bit samples cut short", FromText("P5 2 1 256\nabc")},
      {"bitmap rows cut short", Bytes{'P', '4', ' ', '9', ' ', '1', '\n', 0}},
      {"plain samples missing", FromText("P3 2 1 255 1 2 3 4 5")},
      {"plain bit that is not 0 or 1", FromText("P1 2 1 0 2")},
      {"plain sample above 65535", FromText("P2 1 1 255 70000")},
      {"zero width", FromText("P5 0 1 255\n")},
      {"over the pixel limit", FromText("P5 40001 1 255\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodePnm, c.file));
  }
}

}  // namespace
}  // namespace zelu
