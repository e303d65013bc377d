/*
 * Builds small TIFF files in memory, decodes them and compares the resulting rows byte by byte in
 * blue, green, red order. The cases go from plain RGB through other colour layouts, several pages
 * and unequal resolutions to damaged files. Most tests decode into one bitmap several times, so a
 * later decode must fully replace the earlier picture.
 */
#include "engine/formats/tiff_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::TiffPage;

// Compares just the bytes given and does not look at the width, so a row longer than expected
// passes; tests where the size matters check it first. The row must hold at least that many bytes.
void ExpectRow(const Bitmap& bmp, int y, const Bytes& bgr) {
  for (std::size_t i = 0; i < bgr.size(); ++i)
    EXPECT_EQ(bmp.row(y)[i], bgr[i]) << "row " << y << " byte " << i;
}

TEST(TiffDecode, RgbPageComesOutAsBgr) {
  Bitmap out;
  ASSERT_TRUE(DecodeTiff(
      fixtures::WriteTiff(
          {{.width = 2, .height = 2, .samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}),
      out));
  ASSERT_EQ(out.width(), 2);
  ASSERT_EQ(out.height(), 2);
  ExpectRow(out, 0, {3, 2, 1, 6, 5, 4});
  ExpectRow(out, 1, {9, 8, 7, 12, 11, 10});
}

TEST(TiffDecode, OtherPhotometricsAndAlpha) {
  Bitmap out;
  // Min-is-white grey: 0 is white.
  ASSERT_TRUE(DecodeTiff(fixtures::WriteTiff({{.width = 2,
                                               .height = 1,
                                               .samples_per_pixel = 1,
                                               .photometric = PHOTOMETRIC_MINISWHITE,
                                               .samples = {0, 255}}}),
                         out));
  ExpectRow(out, 0, {255, 255, 255, 0, 0, 0});

  // Palette: 16-bit colour map entries c * 257 are c.
  std::vector<std::uint16_t> map(768, 0);
  // A TIFF colour map holds 256 reds, then 256 greens, then 256 blues, so these three entries are
  // colour 1. 10 * 257 is 0x0A0A, whose high byte is 10 again. Colour 0 stays black.
  map[1] = 10 * 257, map[256 + 1] = 20 * 257, map[512 + 1] = 30 * 257;
  ASSERT_TRUE(DecodeTiff(fixtures::WriteTiff({{.width = 2,
                                               .height = 1,
                                               .samples_per_pixel = 1,
                                               .photometric = PHOTOMETRIC_PALETTE,
                                               .samples = {1, 0},
                                               .colour_map = map}}),
                         out));
  ExpectRow(out, 0, {30, 20, 10, 0, 0, 0});

  // Unassociated alpha: transparent is white, opaque is the colour.
  ASSERT_TRUE(DecodeTiff(fixtures::WriteTiff({{.width = 2,
                                               .height = 1,
                                               .samples_per_pixel = 4,
                                               .extra_sample = EXTRASAMPLE_UNASSALPHA,
                                               .samples = {10, 20, 30, 0, 10, 20, 30, 255}}}),
                         out));
  ExpectRow(out, 0, {255, 255, 255, 30, 20, 10});
}

TEST(TiffDecode, OnlyTheFirstPageIsRead) {
  Bitmap out;
  ASSERT_TRUE(DecodeTiff(fixtures::WriteTiff({{.width = 1, .height = 1, .samples = {1, 2, 3}},
                                              {.width = 3, .height = 3, .samples = Bytes(27, 9)}}),
                         out));
  // The second page is 3 x 3, so the width alone tells which page was read.
  EXPECT_EQ(out.width(), 1);
  ExpectRow(out, 0, {3, 2, 1});
}

TEST(TiffDecode, UnequalResolutionsStretchTheCoarserAxis) {
  // Fax-like 200 x 100 dpi: rows are doubled. Rows: red, blue.
  const Bytes samples = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
  Bitmap out;
  ASSERT_TRUE(DecodeTiff(fixtures::WriteTiff({{.width = 2,
                                               .height = 2,
                                               .x_resolution = 200,
                                               .y_resolution = 100,
                                               .samples = samples}}),
                         out));
  ASSERT_EQ(out.width(), 2);
  // 200 / 100 = 2, so the two rows become four while the width stays.
  ASSERT_EQ(out.height(), 4);
  for (int y : {0, 1}) ExpectRow(out, y, {0, 0, 255, 0, 0, 255});
  for (int y : {2, 3}) ExpectRow(out, y, {255, 0, 0, 255, 0, 0});

  // 100 x 300 dpi: columns are tripled.
  ASSERT_TRUE(DecodeTiff(fixtures::WriteTiff({{.width = 2,
                                               .height = 1,
                                               .x_resolution = 100,
                                               .y_resolution = 300,
                                               .samples = {1, 1, 1, 2, 2, 2}}}),
                         out));
  // 300 / 100 = 3, so two columns become six.
  ASSERT_EQ(out.width(), 6);
  ASSERT_EQ(out.height(), 1);
  ExpectRow(out, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2});
}

TEST(TiffDecode, BrokenFilesFail) {
  const Bytes file =
      fixtures::WriteTiff({{.width = 64, .height = 64, .samples = Bytes(64 * 64 * 3, 5)}});
  Bitmap out;
  // The undamaged file must decode first; otherwise the failures below would prove nothing.
  ASSERT_TRUE(DecodeTiff(file, out));
  // The pixel strip comes first in libtiff's files, the directory last.
  for (const std::size_t keep :
       {file.size() - 20, std::size_t{5000}, std::size_t{8}, std::size_t{0}})
    EXPECT_FALSE(DecodeTiff(std::span(file).first(keep), out)) << keep;
  // A sound directory whose strip runs past the end of the file.
  Bytes moved = file;
  // The directory entry for StripOffsets in little-endian order: tag 0x0111, type 4 (LONG), count
  // 1. The pixel bytes are all 5, so the search cannot match among them.
  const std::uint8_t strip_offsets_entry[] = {0x11, 0x01, 4, 0, 1, 0, 0, 0};
  const auto entry = std::search(moved.begin(), moved.end(), std::begin(strip_offsets_entry),
                                 std::end(strip_offsets_entry));
  ASSERT_NE(entry, moved.end());
  // The strip still starts inside the file, but only 100 bytes are left for its 64 * 64 * 3 =
  // 12,288.
  const std::uint32_t late = static_cast<std::uint32_t>(moved.size() - 100);
  // The offset follows the 8 bytes matched. memcpy is used because the entry need not be aligned
  // for a 32-bit write.
  std::memcpy(&*(entry + 8), &late, 4);
  EXPECT_FALSE(DecodeTiff(moved, out));
}

}  // namespace
}  // namespace zelu
