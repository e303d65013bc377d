/*
 * Writes small PSD files with the fixture writer, decodes them with DecodePsd and compares the
 * composite picture, its bit depth and the refusals. The good files cover grey, indexed and RGB
 * modes, both raw and PackBits. The broken ones are made by changing a byte of a valid file or
 * shortening it, so they depend on the fixed section offsets of the files the writer produces.
 */
#include "engine/formats/psd_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::kBlack;
using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::Picture;
using fixtures::Rgba;

// Colour mode numbers as the PSD header stores them.
constexpr int kGrey = 1, kIndexed = 2, kRgb = 3;

const Picture kGreys{
    3, 2, {{9, 9, 9}, {9, 9, 9}, {200, 200, 200}, {0, 0, 0}, {77, 77, 77}, {5, 5, 5}}};
// Alpha 0, 128 and 255 in one row: the colour under full transparency has to survive decoding too.
const Picture kSeeThrough{3, 1, {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}}};

TEST(PsdCodec, DecodesTheCompositeOfEachMode) {
  const Picture six = fixtures::SixColours();
  // 250 filler entries put the six real colours at 250 to 255, so the table has its full 256
  // entries and the colours sit at its very end.
  std::vector<Rgba> palette(250, Rgba{3, 3, 3});
  palette.insert(palette.end(), six.pixels.begin(), six.pixels.end());
  struct Case {
    const char* name;
    Picture picture;
    int mode;
    int channels;
    std::vector<Rgba> palette;
    // Alpha that is opaque throughout is dropped, giving 24 bits; only a picture with some
    // transparency stays at 32. An extra channel beside grey does not count as alpha.
    int bits_out;
  };
  const Case cases[] = {
      {"RGB", six, kRgb, 3, {}, 24},
      {"RGB with alpha", kSeeThrough, kRgb, 4, {}, 32},
      {"RGB with alpha and a spare channel", kSeeThrough, kRgb, 5, {}, 32},
      {"RGB with opaque alpha", six, kRgb, 4, {}, 24},
      {"grey", kGreys, kGrey, 1, {}, 24},
      {"grey with an extra channel", kGreys, kGrey, 2, {}, 24},
      {"indexed", six, kIndexed, 1, palette, 24},
  };
  for (const Case& c : cases)
    for (const bool packbits : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (packbits ? ", PackBits" : ", raw"));
      EXPECT_EQ(DecodeOk(DecodePsd,
                         fixtures::WritePsd(c.picture, c.mode, c.channels, packbits, c.palette),
                         c.bits_out),
                c.picture);
    }
}

TEST(PsdCodec, UnpacksLiteralAndRepeatPackets) {
  // One grey row of 5 written by hand: literal (1, 2), repeat 3 x 7, and a no-op -128.
  Bytes file = fixtures::WritePsd(Picture{5, 1, std::vector<Rgba>(5, kBlack)}, kGrey, 1, true);
  // With the packet gone, the file ends in the two-byte length of its only row, which is what
  // counts_at finds.
  file.resize(file.size() - 2);  // the writer's single repeat packet
  const std::size_t counts_at = file.size() - 2;
  file[counts_at] = 0;
  // The new row data is six bytes long, and the count must match it, high byte first.
  file[counts_at + 1] = 6;
  // A header of 1 copies the next 2 bytes, 0x80 does nothing, and 0xFE is -2, which repeats the
  // next byte 1 + 2 = 3 times: 1, 2, 7, 7, 7.
  file.insert(file.end(), {1, 1, 2, 0x80, 0xFE, 7});
  const Rgba one{1, 1, 1}, two{2, 2, 2}, seven{7, 7, 7};
  EXPECT_EQ(DecodeOk(DecodePsd, file), (Picture{5, 1, {one, two, seven, seven, seven}}));
}

TEST(PsdCodec, RefusesBrokenFiles) {
  const Picture six = fixtures::SixColours();
  const Bytes raw = fixtures::WritePsd(six, kRgb, 3, false);
  const Bytes packed = fixtures::WritePsd(six, kRgb, 3, true);
  const Bytes indexed = fixtures::WritePsd(six, kIndexed, 1, false, six.pixels);
  // Sections after the header: colour data length at 26, resources at 30, layers at 34,
  // compression at 38, then the data (or the row byte counts) at 40.
  struct Case {
    const char* name;
    Bytes file;
  };
  // Each patch hits one byte of a big-endian field. The palette length 768 is 0x0300, so clearing
  // byte 28 leaves 0; width 3 becomes 0x00020003 = 131075 through byte 19; and byte 41 is the low
  // byte of the first row's packed length.
  const Case cases[] = {
      {"zero bytes", {}},
      {"header cut short", Truncated(raw, raw.size() - 20)},
      {"wrong signature", WithByte(raw, 0, 'X')},
      {"large document format", WithByte(raw, 5, 2)},
      {"16 bits per channel", WithByte(raw, 23, 16)},
      {"CMYK", WithByte(raw, 25, 4)},
      {"RGB with two channels", WithByte(raw, 13, 2)},
      {"resources running past the end", WithByte(raw, 31, 0x7F)},
      {"ZIP compression", WithByte(raw, 39, 2)},
      {"raw data cut short", Truncated(raw, 1)},
      {"PackBits rows cut short", Truncated(packed, 1)},
      {"PackBits row that cannot hold a row", WithByte(packed, 41, 1)},
      {"PackBits row counts past the end", WithByte(packed, 41, 0xF0)},
      {"indexed without a palette", WithByte(indexed, 28, 0)},
      {"zero width", WithByte(raw, 21, 0)},
      {"over the pixel limit", WithByte(raw, 19, 0x02)},  // 131075 wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodePsd, c.file));
  }
}

}  // namespace
}  // namespace zelu
