#include "engine/formats/heif_grid.h"

#include <gtest/gtest.h>

#include "engine/core/bitmap.h"
#include "engine/formats/picture_loader.h"
#include "fixtures/image_writers.h"
#include "hostile_pictures.h"
#include "scoped_pixel_limit.h"

namespace zelu {
namespace {

TEST(HeifGrid, ExtentIsWhatTheTilesMakeOrTheGridStates) {
  struct Case {
    test::GridShape shape;
    UprightSize extent;
  } const cases[] = {
      // 15 x 15 tiles of 2184 stated as one tile's size
      {{15, 15, 2184, 2184, 32760, 32760, 2184, 2184}, {32760, 32760}},
      // the tiles make more than the grid's output
      {{2, 3, 100, 80, 250, 150, 250, 150}, {300, 160}},
      // the output is more than the tiles make
      {{1, 1, 100, 100, 500, 400, 100, 100}, {500, 400}},
      {{2, 2, 64, 64, 128, 128, 128, 128}, {128, 128}},
  };
  for (const Case& c : cases) {
    const std::optional<UprightSize> extent = HeifGridExtent(test::AvifGrid(c.shape));
    ASSERT_TRUE(extent.has_value());
    EXPECT_EQ(*extent, c.extent) << c.shape.rows << " x " << c.shape.columns;
  }
  // No grid: a picture of one image, a grid file cut off in its boxes.
  EXPECT_FALSE(HeifGridExtent(test::CorpusFile("heif/picture.avif")).has_value());
  const test::Bytes grid = test::AvifGrid({2, 2, 64, 64, 128, 128, 128, 128});
  EXPECT_FALSE(HeifGridExtent({grid.data(), grid.size() / 2}).has_value());
}

TEST(HeifGrid, LoaderRefusesGridsLargerThanThePixelLimitBeforeDecoding) {
  const ScopedPixelLimit limit({250, 1'000'000'000});
  struct Case {
    const char* name;
    test::GridShape shape;
  } const cases[] = {
      {"over the pixel count.avif", {15, 15, 2184, 2184, 32760, 32760, 200, 200}},
      {"tiles wider than stated.avif", {2, 3, 100, 80, 250, 150, 250, 150}},
  };
  for (const Case& c : cases) {
    test::ScratchFolder dir;
    fixtures::WriteFile(dir.File(c.name), test::AvifGrid(c.shape));
    Bitmap bitmap;
    std::string reason;
    EXPECT_FALSE(LoadPicture(bitmap, dir.File(c.name), 1, &reason)) << c.name;
    EXPECT_EQ(reason, "larger than the pixel limit") << c.name;
  }
}

}  // namespace
}  // namespace zelu
