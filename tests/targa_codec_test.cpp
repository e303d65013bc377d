/*
 * Writes small pictures as TGA files in memory and checks that DecodeTarga gives the same pixels
 * back. A TargaSpec chooses the layout: image type, depth, origin, colour map and alpha bits.
 * Files that must decode go through DecodeOk, in some tests with the expected output depth. Files
 * that must be refused are made by cutting or patching a valid one and go through Refuses.
 */
#include "engine/formats/targa_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"

namespace zelu {
namespace {

using fixtures::kBlack;
using fixtures::kBlue;
using fixtures::kGreen;
using fixtures::kRed;
using fixtures::kWhite;
using fixtures::kYellow;
using fixtures::Picture;
using fixtures::Rgba;
using fixtures::TargaSpec;

// The bottom row ends and the top row starts with red, so the run-length writer's
// packet of four reds crosses a row boundary.
const Picture kRunAcrossRows{3, 2, {kRed, kRed, kBlue, kGreen, kRed, kRed}};

TEST(TargaCodec, DecodesEveryOriginRawAndRunLength) {
  // Two pictures, two types and four origins make sixteen files. The expected picture stays the
  // same throughout: the writer stores the pixels in the order the spec asks for, and the decoder
  // has to undo exactly that order.
  for (const Picture& picture : {fixtures::SixColours(), kRunAcrossRows})
    for (const int type : {2, 10})
      for (const bool top_down : {false, true})
        for (const bool right_to_left : {false, true}) {
          // All combinations share one expectation, so the trace is what tells which of them
          // failed.
          SCOPED_TRACE(::testing::Message() << "type " << type << (top_down ? " top" : " bottom")
                                            << (right_to_left ? " right" : " left"));
          TargaSpec spec;
          spec.type = type;
          spec.top_down = top_down;
          spec.right_to_left = right_to_left;
          EXPECT_EQ(DecodeOk(DecodeTarga, fixtures::WriteTarga(picture, spec)), picture);
        }
}

TEST(TargaCodec, DecodesEachKindAndDepth) {
  const Picture six = fixtures::SixColours();
  const Picture greys{3, 1, {{0, 0, 0}, {128, 128, 128}, {255, 255, 255}}};
  // Five-bit exact: 16 * 255 / 31 = 131.6 -> 132.
  const Picture fives{3, 1, {{132, 0, 255}, {0, 132, 0}, {255, 255, 132}}};
  // The alpha values 0, 128 and 255 are mixed on purpose: a channel that is 255 throughout or 0
  // throughout would be dropped and the result would have 24 bits.
  const Picture see_through{3, 1, {{255, 0, 0, 0}, {0, 255, 0, 128}, {0, 0, 255, 255}}};
  struct Case {
    const char* name;
    Picture picture;
    TargaSpec spec;
    // Bits per pixel expected after decoding: 32 where alpha is kept, otherwise 24, even for grey,
    // mapped and 15-bit or 16-bit files.
    int bits_out;
  };
  // Seven entries serve six colours because white is listed twice; whichever of its two indexes
  // the writer picks, the decoded colour is the same.
  const std::vector<Rgba> padded_map = {kWhite, kWhite, kRed, kGreen, kBlue, kBlack, kYellow};
  const Case cases[] = {
      {"grey raw", greys, {.type = 3, .depth = 8}, 24},
      {"grey run-length", greys, {.type = 11, .depth = 8}, 24},
      {"mapped raw, map from 3",
       six,
       {.type = 1, .depth = 8, .map = six.pixels, .map_first = 3},
       24},
      {"mapped run-length", six, {.type = 9, .depth = 8, .map = padded_map}, 24},
      {"mapped, 16-bit map",
       fives,
       {.type = 1, .depth = 8, .map = fives.pixels, .map_bits = 16},
       24},
      {"mapped, 32-bit map with alpha",
       see_through,
       {.type = 1, .depth = 8, .alpha_bits = 8, .map = see_through.pixels, .map_bits = 32},
       32},
      {"15 bits", fives, {.type = 2, .depth = 15}, 24},
      {"16 bits run-length", fives, {.type = 10, .depth = 16}, 24},
      {"32 bits with alpha", see_through, {.type = 2, .depth = 32, .alpha_bits = 8}, 32},
      {"32 bits with alpha, run-length",
       see_through,
       {.type = 10, .depth = 32, .alpha_bits = 8},
       32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeOk(DecodeTarga, fixtures::WriteTarga(c.picture, c.spec), c.bits_out),
              c.picture);
  }
}

TEST(TargaCodec, KeepsAlphaOnlyWhenItCarriesTransparency) {
  const Picture opaque_result{2, 1, {kRed, kBlue}};
  struct Case {
    const char* name;
    std::uint8_t alpha0, alpha1;
    int alpha_bits;
  };
  // In the first case the fourth bytes 0 and 128 would look like transparency, but the descriptor
  // declares no alpha bits, so they must be ignored. The other two declare eight bits, yet their
  // values carry no transparency.
  const Case cases[] = {
      {"descriptor without alpha bits", 0, 128, 0},
      {"every pixel opaque", 255, 255, 8},
      {"every pixel zero: an unset channel", 0, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture file_picture{2, 1, {{255, 0, 0, c.alpha0}, {0, 0, 255, c.alpha1}}};
    const TargaSpec spec{.type = 2, .depth = 32, .alpha_bits = c.alpha_bits};
    // Asking for 24 bits checks that the channel itself is gone, not merely that the pixels look
    // opaque.
    EXPECT_EQ(DecodeOk(DecodeTarga, fixtures::WriteTarga(file_picture, spec), 24), opaque_result);
  }
}

TEST(TargaCodec, IndexesOutsideTheColourMapReadAsBlack) {
  // Map entries 2 and 3; the pixels use indexes 2, 3 and 7.
  fixtures::Bytes file =
      fixtures::WriteTarga(Picture{3, 1, {kRed, kGreen, kGreen}},
                           {.type = 1, .depth = 8, .map = {kRed, kGreen}, .map_first = 2});
  // The file ends with its pixel data at one byte per index, so the last byte is the third pixel.
  // It held 3 for green; 7 lies beyond the last map entry, which is 3.
  file.back() = 7;
  EXPECT_EQ(DecodeOk(DecodeTarga, file), (Picture{3, 1, {kRed, kGreen, kBlack}}));
}

TEST(TargaCodec, RefusesBrokenFiles) {
  const fixtures::Bytes raw = fixtures::WriteTarga(fixtures::SixColours(), {});
  const fixtures::Bytes rle = fixtures::WriteTarga(fixtures::SixColours(), {.type = 10});
  const fixtures::Bytes mapped = fixtures::WriteTarga(
      fixtures::SixColours(), {.type = 1, .depth = 8, .map = fixtures::SixColours().pixels});
  struct Case {
    const char* name;
    fixtures::Bytes file;
  };
  // A TGA header has 18 bytes: byte 1 tells whether there is a colour map, byte 2 is the image
  // type, bytes 12 and 13 are the width with the low byte first, and byte 16 is the depth. So
  // 0x41, 0x9C reads as 0x9C41 = 40001. Taking size - 10 bytes off the end leaves 10, less than a
  // header; size - 25 leaves 25, which ends 7 bytes into the map.
  const Case cases[] = {
      {"zero bytes", {}},
      {"header cut short", Truncated(raw, raw.size() - 10)},
      {"raw pixels cut short", Truncated(raw, 1)},
      {"run-length packets cut short", Truncated(rle, 1)},
      {"colour map cut short", Truncated(mapped, mapped.size() - 25)},
      {"no image", WithByte(raw, 2, 0)},
      {"Huffman-coded type", WithByte(raw, 2, 32)},
      {"8-bit true colour", WithByte(raw, 16, 8)},
      {"mapped without a map", WithByte(mapped, 1, 0)},
      {"mapped with 24-bit indexes", WithByte(mapped, 16, 24)},
      {"zero width", WithByte(WithByte(raw, 12, 0), 13, 0)},
      {"over the pixel limit", WithByte(WithByte(raw, 12, 0x41), 13, 0x9C)},  // 40001 wide
  };
  // Apart from the empty file, each case spoils one property of a file that is otherwise valid, so
  // a refusal can be put down to that property.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeTarga, c.file));
  }
}

}  // namespace
}  // namespace zelu
