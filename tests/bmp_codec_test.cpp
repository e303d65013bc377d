/*
 * Feeds the BMP decoder small files built in memory and compares the pixels with pictures worked
 * out by hand. A DibSpec describes header, palette and masks; the fixtures turn it into bytes
 * together with a picture, a hand-written pixel or a run-length stream, and Decoded reads the
 * result back as a Picture. Files that must be refused go to DecodeBmp directly, since Decoded
 * records a refusal as a failure. The pixel limit is shared state, so the test that lowers it does
 * so through a scoped object.
 */
#include "engine/formats/bmp_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "decode_expect.h"
#include "image_fixtures.h"
#include "scoped_pixel_limit.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::ByteWriter;
using fixtures::DibSpec;
using fixtures::kBlack;
using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::Picture;
using fixtures::Rgba;

// For files that must be accepted. EXPECT records a failure without leaving the function, so a
// refused file also shows up as a picture that differs in the caller.
Picture Decoded(const Bytes& file) {
  Bitmap out;
  EXPECT_TRUE(DecodeBmp(file, out));
  EXPECT_EQ(out.bits_per_pixel(), 24);
  return fixtures::PictureOf(out);
}

// A palette of 2^bits colours whose last entries are `colours`, so that high indexes
// are used too.
std::vector<Rgba> PaletteEndingWith(int bits, const std::vector<Rgba>& colours) {
  // With six colours the filler takes 16 - 6 = 10 entries at 4 bits and 250 at 8 bits, so the
  // colours get indexes 10 to 15 or 250 to 255. More colours than 2^bits would make the unsigned
  // subtraction wrap.
  std::vector<Rgba> palette((1u << bits) - colours.size(), Rgba{7, 7, 7});
  palette.insert(palette.end(), colours.begin(), colours.end());
  return palette;
}

// masks holds red, green and blue in that order and matters only with compression 3; the other
// cases leave it empty.
struct DepthCase {
  int header_size;
  int bits;
  std::uint32_t compression;
  std::array<std::uint32_t, 3> masks;
};

TEST(BmpCodec, DecodesEveryDepthAndHeaderInBothRowOrders) {
  const Picture six = fixtures::SixColours();
  const Picture two{3, 2, {kBlack, kYellow, kYellow, kYellow, kBlack, kBlack}};
  const DepthCase cases[] = {
      {12, 1, 0, {}},
      {12, 4, 0, {}},
      {12, 8, 0, {}},
      {12, 24, 0, {}},
      {40, 1, 0, {}},
      {40, 4, 0, {}},
      {40, 8, 0, {}},
      {40, 16, 0, {}},
      {40, 24, 0, {}},
      {40, 32, 0, {}},
      {108, 24, 0, {}},
      {124, 8, 0, {}},
      {40, 16, 3, {0xF800, 0x07E0, 0x001F}},
      {56, 16, 3, {0x001F, 0x03E0, 0x7C00}},
      {40, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}},
      {124, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00}},
  };
  for (const DepthCase& c : cases) {
    for (const bool top_down : {false, true}) {
      if (top_down && c.header_size == 12) continue;  // core headers are always bottom-up
      SCOPED_TRACE("header " + std::to_string(c.header_size) + ", " + std::to_string(c.bits) +
                   " bits, compression " + std::to_string(c.compression) +
                   (top_down ? ", top-down" : ", bottom-up"));
      // One bit can select only two colours, so that depth needs a picture of its own.
      const Picture& picture = c.bits == 1 ? two : six;
      DibSpec spec{c.header_size, c.bits, c.compression, top_down, {}, 0, c.masks};
      if (c.bits == 1) spec.palette = {kBlack, kYellow};
      if (c.bits == 4 || c.bits == 8) spec.palette = PaletteEndingWith(c.bits, six.pixels);
      EXPECT_EQ(Decoded(fixtures::WriteBmp(picture, spec)), picture);
    }
  }
}

// Each case is a single pixel. A sample of n bits becomes value * 255 / (2^n - 1), rounded to
// nearest, and a channel whose mask is 0 reads as 0.
TEST(BmpCodec, ScalesBitFieldSamplesToEightBitsRounded) {
  struct Case {
    const char* name;
    int bits;
    std::uint32_t compression;
    std::array<std::uint32_t, 3> masks;
    std::uint32_t pixel;
    Rgba expected;
  };
  const Case cases[] = {
      // 5-5-5: 31 -> 255, 0 -> 0, 1 -> 255/31 = 8.2 -> 8.
      {"default 5-5-5", 16, 0, {}, 31u << 10 | 1, {255, 0, 8}},
      // 5-6-5: 16 * 255 / 31 = 131.6 -> 132, 32 * 255 / 63 = 129.5 -> 130, 8 -> 65.8 -> 66.
      {"5-6-5", 16, 3, {0xF800, 0x07E0, 0x001F}, 16u << 11 | 32u << 5 | 8, {132, 130, 66}},
      // 10-10-10: 512 * 255 / 1023 = 127.6 -> 128, 1023 -> 255, 1 -> 0.25 -> 0.
      {"10-10-10",
       32,
       3,
       {0x3FF00000, 0x000FFC00, 0x000003FF},
       512u << 20 | 1023u << 10 | 1,
       {128, 255, 0}},
      // A 4-bit green mask in the middle: 5 * 255 / 15 = 85.
      {"4-bit green", 32, 3, {0, 0x0000F000, 0}, 5u << 12, {0, 85, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DibSpec spec{40, c.bits, c.compression, false, {}, 0, c.masks};
    ByteWriter bits;
    // Rows are padded to four bytes: one 16-bit pixel needs two more bytes, one 32-bit pixel none.
    if (c.bits == 16)
      bits.Le16(c.pixel).Le16(0);
    else
      bits.Le32(c.pixel);
    EXPECT_EQ(Decoded(fixtures::BmpFile(fixtures::DibHeader(spec, 1, 1), bits.bytes())),
              (Picture{1, 1, {c.expected}}));
  }
}

TEST(BmpCodec, DecodesRle8RunsAbsoluteRunsDeltasAndEscapes) {
  // Rows bottom-up; skipped pixels stay black.
  const Bytes stream = {
      3, 1, 1, 4, 0, 0,        // bottom row: 3 red, 1 white, end of line
      0, 2, 1, 0,              // middle row: move right 1
      0, 3, 2, 3, 2, 0,        // absolute green, blue, green (+ padding), end of line
      0, 0,                    //
      0, 2, 2, 0, 1, 3, 0, 1,  // top row: move right 2, one blue, end of bitmap
  };
  EXPECT_EQ(Decoded(fixtures::RunLengthBmp(8, 4, 3, stream)),
            (Picture{4,
                     3,
                     {kBlack, kBlack, kBlue, kBlack,  //
                      kBlack, kGreen, kBlue, kGreen,  //
                      kRed, kRed, kRed, kWhite}}));

  // A delta that moves up two rows and right one.
  EXPECT_EQ(Decoded(fixtures::RunLengthBmp(8, 2, 3, {0, 2, 1, 2, 1, 2, 0, 1})),
            (Picture{2, 3, {kBlack, kGreen, kBlack, kBlack, kBlack, kBlack}}));
}

TEST(BmpCodec, DecodesRle4NibbleRunsAndPaddedAbsoluteRuns) {
  // Counts are pixels, not bytes. An absolute run of 3 fills two bytes and needs no padding, while
  // one of 5 fills three and needs one; the spare low nibble of the last byte is not drawn.
  const Bytes stream = {
      4, 0x12, 0,    3,    0x34, 0x50, 0, 0,  // bottom: 1 2 1 2, absolute 3 4 5, end of line
      0, 5,    0x12, 0x34, 0x50, 0,           // top: absolute 1 2 3 4 5 (three bytes + padding)
      2, 0x00, 0,    1,                       // two of index 0, end of bitmap
  };
  EXPECT_EQ(Decoded(fixtures::RunLengthBmp(4, 7, 2, stream)),
            (Picture{7,
                     2,
                     {kRed, kGreen, kBlue, kWhite, kYellow, kBlack, kBlack,  //
                      kRed, kGreen, kRed, kGreen, kBlue, kWhite, kYellow}}));
}

TEST(BmpCodec, RunLengthDropsPixelsOutsideTheBitmap) {
  struct Case {
    const char* name;
    Bytes stream;
    Picture expected;
  };
  // Dropped pixels must not spill into the next row, yet their bytes are still consumed: the
  // absolute run skips all five indexes and the padding, or the end code would be read from the
  // wrong place. The move up by 200 finishes the picture without an end code. After the move to
  // column 250 the red pixel is lost, but the end of line returns to column 0, where blue lands.
  const Case cases[] = {
      {"run past the row end", {255, 1, 0, 0, 0, 1}, {2, 2, {kBlack, kBlack, kRed, kRed}}},
      {"absolute run past the row end",
       {0, 5, 1, 2, 3, 4, 5, 0, 0, 1},
       {2, 2, {kBlack, kBlack, kRed, kGreen}}},
      {"delta past the last row ends the picture",
       {1, 2, 0, 2, 0, 200},
       {2, 2, {kBlack, kBlack, kGreen, kBlack}}},
      {"delta past the row end",
       {0, 2, 250, 0, 1, 1, 0, 0, 1, 3, 0, 1},
       {2, 2, {kBlue, kBlack, kBlack, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decoded(fixtures::RunLengthBmp(8, 2, 2, c.stream)), c.expected);
  }
}

// The same bytes go through both entry points, so DecodeBmp must also accept data that begins
// directly with the DIB header.
TEST(BmpCodec, ReadsPackedDibWithoutFileHeader) {
  const Picture six = fixtures::SixColours();
  const DibSpec spec{40, 8, 0, false, six.pixels, 0, {}};
  ByteWriter dib;
  dib.Append(fixtures::DibHeader(spec, 3, 2)).Append(fixtures::DibBits(six, spec));
  EXPECT_EQ(Decoded(dib.bytes()), six);
  Bitmap out;
  EXPECT_TRUE(DecodePackedDib(dib.bytes(), out));
  EXPECT_EQ(fixtures::PictureOf(out), six);
}

TEST(BmpCodec, IndexesPastTheStoredPaletteReadAsBlack) {
  // Two colours stored; the second pixel uses index 7.
  const DibSpec spec{40, 8, 0, false, {kRed, kGreen}, 0, {}};
  // Three one-byte pixels make a row of four bytes, so the last 0 is padding and not a fourth
  // pixel.
  EXPECT_EQ(Decoded(fixtures::BmpFile(fixtures::DibHeader(spec, 3, 1), {1, 7, 0, 0})),
            (Picture{3, 1, {kGreen, kBlack, kRed}}));
}

TEST(BmpCodec, BitsFollowThePaletteWhenTheOffsetIsZero) {
  const Picture six = fixtures::SixColours();
  const DibSpec spec{40, 4, 0, false, six.pixels, 0, {}};
  Bytes file = fixtures::WriteBmp(six, spec);
  // Bytes 10 to 13 hold the offset of the pixels. Without it their start has to come from the
  // headers and the stored palette, which has six entries here and not the 16 that four bits
  // allow.
  file[10] = file[11] = file[12] = file[13] = 0;
  EXPECT_EQ(Decoded(file), six);
}

TEST(BmpCodec, ToleratesAMissingPadOnTheLastRow) {
  const Picture six = fixtures::SixColours();
  Bytes file = fixtures::WriteBmp(six, DibSpec{});
  file.resize(file.size() - 3);  // 9 bytes of pixels, 3 of padding
  EXPECT_EQ(Decoded(file), six);
}

TEST(BmpCodec, RefusesBrokenFiles) {
  const Picture six = fixtures::SixColours();
  const Bytes good = fixtures::WriteBmp(six, DibSpec{});
  // Changes one byte in a copy of the good file. Offsets count from the start of the file, whose
  // own header takes 14 bytes, so 14 is the DIB header size, 28 the bit depth and 30 the
  // compression.
  auto with = [&good](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  auto header_only = [](DibSpec spec, int width, int height) {
    return fixtures::BmpFile(fixtures::DibHeader(spec, width, height), {});
  };
  struct Case {
    const char* name;
    Bytes file;
  };
  // Truncated takes the number of bytes to drop, so size - 14 leaves just the file header.
  // Dropping 4 goes one byte beyond the 3 bytes of padding that may be missing, and so damages a
  // pixel.
  const Case cases[] = {
      {"zero bytes", {}},
      {"file header only", Truncated(good, good.size() - 14)},
      {"pixels cut short", Truncated(good, 4)},
      {"bits offset past the end", with(10, 0xF0)},
      {"unknown header size", with(14, 20)},
      {"JPEG inside", with(30, 4)},
      {"two bits per pixel", with(28, 2)},
      {"RLE8 at 24 bits", with(30, 1)},
      {"zero width", header_only(DibSpec{}, 0, 2)},
      {"over the pixel limit", header_only(DibSpec{}, 40001, 1)},
      {"RLE8 without end of bitmap", fixtures::RunLengthBmp(8, 2, 2, {2, 1, 0, 0, 1, 1})},
      {"RLE8 cut inside an absolute run", fixtures::RunLengthBmp(8, 4, 1, {0, 4, 1, 2})},
      {"RLE8 cut inside a delta", fixtures::RunLengthBmp(8, 4, 2, {0, 2, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting with a 2 x 2 bitmap shows that a refusal empties out, not merely that it leaves it
    // untouched.
    Bitmap out(2, 2);
    EXPECT_FALSE(DecodeBmp(c.file, out));
    EXPECT_TRUE(out.empty());
  }
}

TEST(BmpCodec, HonoursTheConfiguredPixelLimit) {
  // At most 3 pixels on a side and 6 in all: the 3 x 2 picture just fits, while 4 x 1 is too wide
  // although it has only 4 pixels.
  const ScopedPixelLimit limit(PixelLimit{3, 6});
  const DibSpec spec;
  Bitmap out;
  EXPECT_TRUE(DecodeBmp(fixtures::WriteBmp(fixtures::SixColours(), spec), out));
  const Picture four_wide{4, 1, {kRed, kRed, kRed, kRed}};
  EXPECT_FALSE(DecodeBmp(fixtures::WriteBmp(four_wide, spec), out));
  const Picture seven{1, 7, std::vector<Rgba>(7, kRed)};
  EXPECT_FALSE(DecodeBmp(fixtures::WriteBmp(seven, spec), out));
}

// header_length counts the palette as well: 40 + 2 * 4 = 48 for two colours, and a bare 12 for the
// core header at 24 bits. The three bytes at the end cannot even hold the four-byte size field.
TEST(BmpCodec, ReadsTheShapeOfADibHeader) {
  DibShape shape;
  const DibSpec top_down{40, 8, 0, true, {kRed, kGreen}, 0, {}};
  ASSERT_TRUE(ReadDibShape(fixtures::DibHeader(top_down, 5, 3), shape));
  EXPECT_EQ(shape.width, 5);
  EXPECT_EQ(shape.height, 3);
  EXPECT_FALSE(shape.bottom_up);
  EXPECT_EQ(shape.header_length, 40u + 2 * 4);
  const DibSpec core{12, 24, 0, false, {}, 0, {}};
  ASSERT_TRUE(ReadDibShape(fixtures::DibHeader(core, 2, 2), shape));
  EXPECT_TRUE(shape.bottom_up);
  EXPECT_EQ(shape.header_length, 12u);
  EXPECT_FALSE(ReadDibShape(Bytes{40, 0, 0}, shape));
}

}  // namespace
}  // namespace zelu
