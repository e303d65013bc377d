/*
 * Checks the PCX and DCX decoders against files the fixtures build in memory. Good files must
 * decode to exactly the picture they were written from, in each mix of bits, planes and palette,
 * while files with one damaged part must be refused. DCX is a table of offsets to PCX pages, so
 * its tests reuse the PCX writer and look at the table and the choice of page.
 */
#include "engine/formats/pcx_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"
#include "engine/formats/dcx_codec.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::kBlack;
using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::PcxSpec;
using fixtures::Picture;
using fixtures::Rgba;

// Entry i is the grey i, so index and grey level are the same number: a pixel byte of 77 means the
// colour (77, 77, 77).
std::vector<Rgba> GreyRamp() {
  std::vector<Rgba> ramp;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<std::uint8_t>(i);
    ramp.push_back(Rgba{v, v, v});
  }
  return ramp;
}

// Palettes whose used colours sit at the top, so that every index bit matters.
std::vector<Rgba> PaletteEndingWith(std::size_t size, const std::vector<Rgba>& colours) {
  // Six colours in a palette of 16 get ten fillers and the indexes 10 to 15; in one of 256 they
  // get 250 to 255. The size must not be below the number of colours, as the subtraction is
  // unsigned.
  std::vector<Rgba> palette(size - colours.size(), Rgba{9, 9, 9});
  palette.insert(palette.end(), colours.begin(), colours.end());
  return palette;
}

TEST(PcxCodec, DecodesEachLayout) {
  const Picture six = fixtures::SixColours();
  // 10 wide: two bytes per plane line and a partly used second byte.
  Picture mono{10, 2, {}};
  // The count runs on over the line end: white falls at x = 0, 3, 6, 9 in the first line and at 2,
  // 5, 8 in the second, so a repeated or swapped line shows.
  for (int i = 0; i < 20; ++i) mono.pixels.push_back(i % 3 == 0 ? kWhite : kBlack);
  const Picture greys{3, 1, {{0, 0, 0}, {77, 77, 77}, {255, 255, 255}}};
  struct Case {
    const char* name;
    Picture picture;
    PcxSpec spec;
  };
  const Case cases[] = {
      {"monochrome", mono, {.bits = 1, .planes = 1, .palette = {kBlack, kWhite}}},
      {"16 colours in four planes",
       six,
       {.bits = 1, .planes = 4, .palette = PaletteEndingWith(16, six.pixels)}},
      {"16 colours in three planes",
       six,
       {.bits = 1, .planes = 3, .palette = PaletteEndingWith(8, six.pixels)}},
      {"16 colours packed in nibbles",
       six,
       {.bits = 4, .planes = 1, .palette = PaletteEndingWith(16, six.pixels)}},
      {"256 colours",
       six,
       {.bits = 8,
        .planes = 1,
        .palette = PaletteEndingWith(256, six.pixels),
        .vga_palette = true}},
      {"256 colours without their palette: grey",
       greys,
       {.bits = 8, .planes = 1, .palette = GreyRamp()}},
      {"24 bits", six, {.bits = 8, .planes = 3}},
      {"24 bits, not encoded", six, {.bits = 8, .planes = 3, .encoded = false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeOk(DecodePcx, fixtures::WritePcx(c.picture, c.spec)), c.picture);
  }
}

TEST(PcxCodec, RunsMayCrossScanLines) {
  // 2 x 2 grey, two bytes per line: one run of four bytes of 5 covers both lines, and an
  // empty run (0xC0) writes nothing.
  Bytes file = fixtures::WritePcx(Picture{2, 2, std::vector<Rgba>(4, kBlack)},
                                  {.bits = 8, .planes = 1, .palette = GreyRamp()});
  // Keeps the 128-byte header and replaces the scan lines by hand. 0xC4 is the run mark 0xC0 plus
  // a count of 4; the 0x33 would appear in the picture if the empty run wrote its value.
  file.resize(128);
  file.insert(file.end(), {0xC0, 0x33, 0xC4, 5});
  const Rgba five{5, 5, 5};
  EXPECT_EQ(DecodeOk(DecodePcx, file), (Picture{2, 2, {five, five, five, five}}));
}

TEST(PcxCodec, RefusesBrokenFiles) {
  const Bytes good = fixtures::WritePcx(fixtures::SixColours(), {.bits = 8, .planes = 3});
  // Header numbers are 16 bits with the low byte first: 40000 is 0x9C40, so 0x40 goes to the given
  // offset and 0x9C to the next.
  auto with16 = [&good](std::size_t at, unsigned value) {
    return WithByte(WithByte(good, at, value & 0xFF), at + 1, value >> 8);
  };
  struct Case {
    const char* name;
    Bytes file;
  };
  // Header byte 0 is the PCX mark, 2 the encoding, 3 the bits per plane, 65 the planes; 16-bit
  // numbers at 4, 8 and 66 give the left edge, the right edge and the bytes per line.
  const Case cases[] = {
      {"zero bytes", {}},
      {"header cut short", Truncated(good, good.size() - 100)},
      {"scan lines cut short", Truncated(good, 2)},
      {"not PCX", WithByte(good, 0, 0x0B)},
      {"unknown encoding", WithByte(good, 2, 2)},
      {"2 bits per pixel", WithByte(WithByte(good, 3, 2), 65, 1)},
      {"8 bits in two planes", WithByte(good, 65, 2)},
      {"lines shorter than the width", with16(66, 2)},
      {"right edge left of the left edge", with16(4, 5)},
      {"over the pixel limit", with16(8, 40000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodePcx, c.file));
  }
}

TEST(DcxCodec, DecodesTheFirstPage) {
  const Picture first = fixtures::SixColours();
  // The second page differs in size and colour, so decoding the wrong page cannot pass.
  const Picture second{1, 1, {kYellow}};
  const std::vector<Rgba> palette = PaletteEndingWith(256, first.pixels);
  const Bytes dcx = fixtures::WriteDcx(
      {fixtures::WritePcx(first, {.bits = 8, .planes = 1, .palette = palette, .vga_palette = true}),
       fixtures::WritePcx(second, {.bits = 8, .planes = 3})});
  EXPECT_EQ(DecodeOk(DecodeDcx, dcx), first);
}

TEST(DcxCodec, RefusesBrokenFiles) {
  const Bytes page = fixtures::WritePcx(Picture{1, 1, {kRed}}, {.bits = 8, .planes = 3});
  const Bytes good = fixtures::WriteDcx({page});
  struct Case {
    const char* name;
    Bytes file;
  };
  // The offset of the first page starts at byte 4, low byte first. 0x10 in its second byte means
  // at least 4096, beyond this small file; a 4 in its first byte points back at the table.
  const Case cases[] = {
      {"zero bytes", {}},
      {"wrong magic", WithByte(good, 0, 0)},
      {"page offset past the end", WithByte(good, 5, 0x10)},
      {"page offset inside the table", WithByte(good, 4, 4)},
      {"page cut short", Truncated(good, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeDcx, c.file));
  }
}

}  // namespace
}  // namespace zelu
