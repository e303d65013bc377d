// The PNG writer's own stream: filtered rows deflated in bands, joined into one zlib
// stream in several IDAT chunks. libpng reads it back independently.
#include "engine/formats/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "engine/core/spare_cores.h"
#include "pixel_fixtures.h"

namespace zelu {
namespace {

// The picture libpng decodes from the bytes, as BGR rows; empty when it refuses them.
std::vector<std::uint8_t> DecodedBgr(const std::vector<std::uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_BGR;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

std::vector<std::uint8_t> PackedRows(const Bitmap& bitmap) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < bitmap.height(); ++y)
    rows.insert(rows.end(), bitmap.row(y), bitmap.row(y) + bitmap.width() * 3);
  return rows;
}

TEST(PngWriter, BandedStreamDecodesToThePixelsWithOrWithoutSpareCores) {
  // 1500 x 1500 filters to 6.75 MB: two bands; the small one is a single band; a picture
  // one pixel wide has filtered rows of 4 bytes.
  for (const auto& [width, height] : {std::pair{1500, 1500}, {17, 9}, {1, 40}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const Bitmap bitmap = testing::PatternBitmap(width, height, 24, 7);
    std::vector<std::uint8_t> alone, helped;
    ASSERT_TRUE(EncodePng(bitmap, 4, 0, 0, alone));
    OfferSpareCores(3);
    ASSERT_TRUE(EncodePng(bitmap, 4, 0, 0, helped));
    WithdrawSpareCores(3);
    EXPECT_EQ(helped, alone);
    EXPECT_EQ(DecodedBgr(alone), PackedRows(bitmap));
  }
}

}  // namespace
}  // namespace zelu
