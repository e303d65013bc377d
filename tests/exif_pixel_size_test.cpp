/*
 * Checks that SwapExifPixelSize exchanges the two pixel sizes of an EXIF block in place and
 * reports whether it did. Build turns a Block description into raw bytes, so a test can vary byte
 * order, value types, tags and the Exif IFD pointer. Successful swaps are compared with a second
 * built block and with bytes written out by hand, refused ones with an untouched copy.
 */
#include "engine/formats/exif_pixel_size.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelu {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;

struct SizeTag {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t value;
};

struct Block {
  bool big_endian = false;
  SizeTag x{0xA002, kLong, 0};
  SizeTag y{0xA003, kLong, 0};
  // Counted from the TIFF header, not from the block's start: 8 + 2 (count) + 12 (entry) + 4 (next
  // IFD) = 26. Changing it alters only the pointer; Build still puts the Exif IFD in the same
  // place.
  std::uint32_t exif_ifd = 26;  // where the layout below puts it
};

// "Exif\0\0", then the TIFF structure: header (8 bytes), IFD0 holding only the Exif IFD
// pointer (offsets 8 to 25), the Exif IFD with the two size tags (26 to 55).
Bytes Build(const Block& block) {
  Bytes out = {'E', 'x', 'i', 'f', 0, 0};
  const auto put = [&](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      // For the 2-byte value 0x0120, big endian shifts by 8 then 0 and gives 01 20; little endian
      // gives 20 01.
      const int shift = 8 * (block.big_endian ? size - 1 - i : i);
      out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  };
  const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
    put(tag, 2);
    put(type, 2);
    put(1, 4);
    // A SHORT sits in the first two bytes of the value field.
    if (type == kShort) {
      put(value, 2);
      put(0, 2);
    } else {
      put(value, 4);
    }
  };
  out.push_back(block.big_endian ? 'M' : 'I');
  out.push_back(block.big_endian ? 'M' : 'I');
  put(42, 2);
  put(8, 4);
  put(1, 2);
  entry(0x8769, kLong, block.exif_ifd);
  put(0, 4);
  put(2, 2);
  entry(block.x.tag, block.x.type, block.x.value);
  entry(block.y.tag, block.y.type, block.y.value);
  put(0, 4);
  return out;
}

TEST(ExifPixelSize, SwapsTheValuesEachInItsOwnType) {
  const struct Case {
    bool big_endian;
    std::uint16_t x_type, y_type;
  } cases[] = {
      {false, kShort, kShort}, {false, kLong, kLong}, {false, kShort, kLong},
      {true, kShort, kShort},  {true, kLong, kLong},  {true, kLong, kShort},
  };
  for (const Case& c : cases) {
    Bytes block = Build({c.big_endian, {0xA002, c.x_type, 4000}, {0xA003, c.y_type, 300}});
    // Types stay with their tags and only the values move. Both 4000 and 300 fit a SHORT, so mixed
    // types can swap too.
    const Bytes expected = Build({c.big_endian, {0xA002, c.x_type, 300}, {0xA003, c.y_type, 4000}});
    EXPECT_TRUE(SwapExifPixelSize(block)) << c.big_endian << c.x_type << c.y_type;
    EXPECT_EQ(block, expected) << c.big_endian << c.x_type << c.y_type;
  }
}

TEST(ExifPixelSize, WorkedBytesBigEndianShort) {
  Bytes block = Build({true, {0xA002, kShort, 0x0120}, {0xA003, kShort, 0x0340}});
  ASSERT_TRUE(SwapExifPixelSize(block));
  // Value fields at 6 + 26 + 2 + 8 and 12 bytes further: high byte first, padding kept.
  EXPECT_EQ(Bytes(block.begin() + 42, block.begin() + 46), (Bytes{0x03, 0x40, 0, 0}));
  EXPECT_EQ(Bytes(block.begin() + 54, block.begin() + 58), (Bytes{0x01, 0x20, 0, 0}));
}

TEST(ExifPixelSize, LeavesAFaultyBlockAsItIs) {
  const Block good{false, {0xA002, kLong, 64}, {0xA003, kLong, 48}};
  Bytes truncated = Build(good);
  // 62 bytes become 52: the first size entry (34 to 45) is whole, the second (46 to 57) ends
  // inside its count.
  truncated.resize(truncated.size() - 10);  // the second size entry cut short
  Bytes not_exif = Build(good);
  not_exif[0] = 'e';
  Bytes bad_order = Build(good);
  bad_order[7] = 'M';  // "IM"
  Block far_pointer = good;
  far_pointer.exif_ifd = 0xFFFFFFF0;
  // Adding prefix, count and two entries (6 + 2 + 24) in 32 bits would wrap to 16, an offset
  // inside the block.
  Block height_missing = good;
  height_missing.y.tag = 0xA004;
  Block too_wide_for_short = good;
  // 70000 exceeds a SHORT's 65535, so the height cannot take it, although 48 would fit the width.
  too_wide_for_short.x = {0xA002, kLong, 70000};
  too_wide_for_short.y.type = kShort;
  Block rational = good;
  rational.x.type = 5;

  for (const Bytes& block :
       {truncated, not_exif, bad_order, Build(far_pointer), Build(height_missing),
        Build(too_wide_for_short), Build(rational), Bytes{'E', 'x', 'i', 'f', 0, 0, 'I', 'I'}}) {
    Bytes copy = block;
    EXPECT_FALSE(SwapExifPixelSize(copy));
    // Refusal must come before the first write: a half-done swap would show here.
    EXPECT_EQ(copy, block);
  }
}

}  // namespace
}  // namespace zelu
