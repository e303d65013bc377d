/*
 * Checks cropping to an aspect ratio, from the bare function up to a saved file. CropToRatio cuts
 * the bitmap in place around its centre and returns false when it leaves the picture whole. With
 * the last argument true, the ratio is first turned to suit an upright or square picture. Further
 * tests cover the ratio menu, the command text made from a hint, and the executor, which saves the
 * picture even when nothing was cut.
 */
#include "engine/operations/crop/crop_to_ratio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/formats/picture_loader.h"
#include "engine/operations/crop/crop_ratios.h"
#include "operation_fixtures.h"
#include "pixel_fixtures.h"
#include "test_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

// 16:9 on 4000 x 3000 gives a height of 4000 * 9 / 16 = 2250 and a top margin of (3000 - 2250) / 2
// = 375. On 801 x 600 the margin 201 / 2 becomes 100, so the right side loses 101. A ratio with a
// zero side crops nothing. Where crops is false, the last four numbers are not used.
TEST(CropToRatio, WorkedExamples) {
  struct Check {
    int width, height, w, h;
    bool crops;
    int new_width, new_height, left, top;
  } checks[] = {
      {3000, 2000, 3, 2, false, 0, 0, 0, 0},
      {2000, 3000, 3, 2, false, 0, 0, 0, 0},
      {4000, 3000, 16, 9, true, 4000, 2250, 0, 375},
      {801, 600, 1, 1, true, 600, 600, 100, 0},
      // A square is not landscape: 3:2 becomes 2:3, W' = R(300 * 2 / 3) = 200.
      {300, 300, 3, 2, true, 200, 300, 50, 0},
      // 4:3 on 10 x 10 as 3:4: W' = R(10 * 3 / 4) = R(7.5) = 8; margin (10 - 8) / 2 = 1.
      {10, 10, 4, 3, true, 8, 10, 1, 0},
      // 16:9 on 17 x 8: H' = R(17 * 9 / 16) = R(9.5625) = 10 > 8, so W' = R(8 * 16 / 9) =
      // R(14.2) = 14; margin (17 - 14) / 2 = 1, the odd pixel cut at the right.
      {17, 8, 16, 9, true, 14, 8, 1, 0},
      // Within a pixel on each side: 3:2 on 301 x 200 keeps it (margin (301 - 300) / 2 = 0).
      {301, 200, 3, 2, false, 0, 0, 0, 0},
      {100, 50, 0, 2, false, 0, 0, 0, 0},
  };
  for (const Check& c : checks) {
    Bitmap bitmap = testing::PatternBitmap(c.width, c.height, 24, 3);
    // The crop changes the bitmap itself, so the comparison needs a copy made beforehand.
    const Bitmap before = bitmap.Clone();
    const bool cropped = CropToRatio(bitmap, c.w, c.h, true);
    ASSERT_EQ(cropped, c.crops) << c.width << "x" << c.height << " " << c.w << ":" << c.h;
    if (!cropped) {
      EXPECT_TRUE(testing::SamePixels(bitmap, before));
      continue;
    }
    ASSERT_EQ(bitmap.width(), c.new_width);
    ASSERT_EQ(bitmap.height(), c.new_height);
    // Row y must equal row y + top of the original, starting left * 3 bytes in, which shows that
    // pixels were moved and not resampled.
    for (int y = 0; y < c.new_height; ++y)
      ASSERT_EQ(std::memcmp(bitmap.row(y), before.row(y + c.top) + c.left * 3, c.new_width * 3), 0)
          << "row " << y;
  }
}

// With the turn, 3:2 would become 2:3 and fit 2000 x 3000 exactly; without it the height is cut.
TEST(CropToRatio, WithoutTurnTheRatioStaysAsGiven) {
  Bitmap bitmap = testing::PatternBitmap(2000, 3000, 24, 1);
  ASSERT_TRUE(CropToRatio(bitmap, 3, 2, false));
  EXPECT_EQ(bitmap.width(), 2000);
  EXPECT_EQ(bitmap.height(), 1333);  // R(2000 * 2 / 3) = R(1333.3)
}

TEST(CropToRatio, KeepsThePixelFormat) {
  Bitmap bitmap = testing::PatternBitmap(9, 4, 32, 2);
  const Bitmap before = bitmap.Clone();
  ASSERT_TRUE(CropToRatio(bitmap, 1, 1, true));
  EXPECT_EQ(bitmap.bits_per_pixel(), 32);
  // 1:1 on 9 x 4 keeps 4 columns after a margin of (9 - 4) / 2 = 2, at 4 bytes a pixel.
  EXPECT_EQ(std::memcmp(bitmap.row(1), before.row(1) + 2 * 4, 4 * 4), 0);
}

// Blanks in a hint are dropped, and a side that is not a number becomes 10000.
TEST(CropRatios, MenuAndCommands) {
  ASSERT_EQ(CropRatioMenu().size(), 14u);
  EXPECT_EQ(CropRatioMenu()[3].caption, "1R/1寸照片裁剪");
  EXPECT_TRUE(CropRatioMenu()[2].separator_after);
  EXPECT_TRUE(CropRatioMenu()[9].separator_after);
  struct Case {
    const char* hint;
    const char* expected;
  } cases[] = {
      {"16:9", "t=8,w=16,h=9"},   {"152:102", "t=8,w=152,h=102"},    {" 4 : 3 ", "t=8,w=4,h=3"},
      {"x:3", "t=8,w=10000,h=3"}, {"3:1234567", "t=8,w=3,h=123456"},  // six characters at most
  };
  for (const Case& c : cases)
    EXPECT_EQ(WriteAutoCropCommand(AutoCropForHint(c.hint)), c.expected) << c.hint;
}

TEST(AutoCropExecutor, CropsAndSavesAlsoWhenNothingIsCut) {
  test::ScratchFolder dir;
  const std::string out = dir.File("out");
  fs::create_directory(out);
  const std::string wide = dir.File("wide.png");
  const std::string exact = dir.File("exact.png");
  test::WriteTestPng(wide, 64, 27);
  // 48 x 27 is already 16:9, so CropToRatio has nothing to cut, yet the file must still be saved.
  test::WriteTestPng(exact, 48, 27);
  test::RecordingHost host;
  const RunSummary summary =
      test::RunStandard({wide, exact}, {"t=8,w=16,h=9"}, test::SaveInto(out), host);
  EXPECT_EQ(summary.saved, 2);
  Bitmap bitmap;
  ASSERT_TRUE(LoadPicture(bitmap, dir.File("out/wide.png"), 1));
  EXPECT_EQ(bitmap.width(), 48);  // R(27 * 16 / 9) = 48
  ASSERT_TRUE(LoadPicture(bitmap, dir.File("out/exact.png"), 1));
  EXPECT_EQ(bitmap.width(), 48);
  EXPECT_EQ(bitmap.height(), 27);

  // The h key is missing.
  EXPECT_TRUE(test::RunStandard({wide}, {"t=8,w=16"}, test::SaveInto(out), host).malformed_command);
}

}  // namespace
}  // namespace zelu
