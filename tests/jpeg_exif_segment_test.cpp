#include "engine/formats/jpeg_exif_segment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zelu {
namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes kSoi = {0xFF, 0xD8};
const Bytes kApp0 = {0xFF, 0xE0, 0, 4, 'J', 'F'};
const Bytes kOtherApp1 = {0xFF, 0xE1, 0, 5, 'h', 't', 't'};
const Bytes kExifApp1 = {0xFF, 0xE1, 0, 10, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I'};
const Bytes kScan = {0xFF, 0xDA, 0, 2};

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(JpegExifSegment, FindsTheExifPayloadBeforeTheScan) {
  const struct Case {
    const char* name;
    Bytes jpeg;
    std::ptrdiff_t payload_at;  // -1: none found
  } cases[] = {
      {"after other segments", Join({kSoi, kApp0, kOtherApp1, kExifApp1, kScan}), 19},
      {"after the scan", Join({kSoi, kScan, kExifApp1}), -1},
      {"no start of image", Join({kApp0, kExifApp1}), -1},
      {"length past the end",
       Join({kSoi, Bytes{0xFF, 0xE1, 0, 11, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I'}}), -1},
      {"length below two", Join({kSoi, Bytes{0xFF, 0xE0, 0, 1}, kExifApp1}), -1},
  };
  for (Case c : cases) {
    const std::span<std::uint8_t> found = FindExifSegment(c.jpeg);
    if (c.payload_at < 0) {
      EXPECT_TRUE(found.empty()) << c.name;
    } else {
      EXPECT_EQ(found.data(), c.jpeg.data() + c.payload_at) << c.name;
      EXPECT_EQ(found.size(), 8u) << c.name;
    }
  }
}

}  // namespace
}  // namespace zelu
