/*
 * Feeds DecodeWbmp small files spelled out as bytes: two leading bytes, the width, the height,
 * then the rows of bits. Good files are compared pixel by pixel, and damaged or oversized ones
 * have to be refused.
 */
#include "engine/formats/wbmp_codec.h"

#include <gtest/gtest.h>

#include "decode_expect.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::kBlack;
using fixtures::kWhite;
using fixtures::Picture;

TEST(WbmpCodec, DecodesRowsOfBitsWhereOneIsWhite) {
  // Each row starts on a new byte, highest bit first. For width 3 the top three bits count, 010
  // and 101, and the other five are padding.
  const Bytes file = {0, 0, 3, 2, 0b01000000, 0b10100000};
  EXPECT_EQ(DecodeOk(DecodeWbmp, file),
            (Picture{3, 2, {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}}));
}

TEST(WbmpCodec, ReadsMultiByteSizes) {
  // Width 130 = 1 * 128 + 2: bytes 0x81 0x02. One row of 17 bytes; only the last pixel
  // (bit 7 of byte 16) is white.
  Bytes file = {0, 0, 0x81, 0x02, 1};
  file.resize(file.size() + 17, 0);
  // Pixel 129 is the second one in the last byte, as 129 - 16 * 8 = 1.
  file.back() = 0b01000000;
  const Picture decoded = DecodeOk(DecodeWbmp, file);
  ASSERT_EQ(decoded.width, 130);
  ASSERT_EQ(decoded.height, 1);
  for (int x = 0; x < 130; ++x) EXPECT_EQ(decoded.at(x, 0), x == 129 ? kWhite : kBlack) << x;
}

TEST(WbmpCodec, RefusesBrokenFiles) {
  struct Case {
    const char* name;
    Bytes file;
  };
  // Rows 9 pixels wide take 2 bytes each, so two of them need 4 and the 3 given are too few.
  const Case cases[] = {
      {"zero bytes", {}},
      {"type 1", {1, 0, 1, 1, 0}},
      {"extension headers", {0, 0x80, 1, 1, 0}},
      {"rows cut short", {0, 0, 9, 2, 0, 0, 0}},
      {"size never ends", {0, 0, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 1}},
      {"size past 32 bits", {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0}},
      {"zero height", {0, 0, 1, 0}},
      {"over the pixel limit", {0, 0, 0x82, 0xB8, 0x41, 1}},  // 40001 wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Refuses(DecodeWbmp, c.file));
  }
}

}  // namespace
}  // namespace zelu
