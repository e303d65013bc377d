/*
 * Runs compress and size-limit commands on real picture files and inspects what was saved. Run
 * sends one source through test::RunStandard into a new folder, keeps the summary in summary_ and
 * returns the path the output has if it keeps the source's name. The tests then read the size back
 * from that file, and the quality from its JPEG quantisation table or its zlib header. The cases
 * cover side modes, quality fallback, the steps down to a size limit, and commands that save
 * nothing.
 */
#include "engine/operations/compress/compress_executor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/file_functions.h"
#include "engine/formats/picture_loader.h"
#include "engine/imaging/resize_bilinear.h"
#include "operation_fixtures.h"
#include "test_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;
using test::JpegFileInfo;
using test::LuminanceTableForQuality;
using test::ReadJpegFileInfo;

// Long side 640 pixels, starting quality 85, at most 200 KB, and quality no lower than 70.
constexpr char kWorkedCommand[] = "t=101,Size=0,px=640/0,SaveQty=85,LimitSize=200,LimitQty=70";

// The two large photos are shared by the whole suite, so a test must only read them. Outputs and
// small sources go into dir_, which is new for each test.
class CompressTest : public ::testing::Test {
 protected:
  // 3000 x 2000 pictures, written once: detailed noise that stays large after the
  // shrink to 640 pixels, and a smooth gradient that stays small.
  static void SetUpTestSuite() {
    // Has to come first, because NoisyPhoto and SmoothPhoto build their paths from folder_.
    folder_ = new test::ScratchFolder;
    test::WriteFile(NoisyPhoto(),
                    fixtures::WriteJpeg(3000, 2000, 3, test::CellNoiseSamples(3000, 2000, 5, 7),
                                        {.quality = 90}));
    test::WriteFile(
        SmoothPhoto(),
        fixtures::WriteJpeg(3000, 2000, 3, fixtures::BlockSamples(3000, 2000, [](int bx, int by) {
                              // 375 and 250 are 3000 / 8 and 2000 / 8. With 8-pixel blocks bx ends
                              // at 374, so the first value climbs from 0 to 374 * 255 / 375 = 254
                              // without overflowing a byte.
                              return std::array<std::uint8_t, 3>{
                                  static_cast<std::uint8_t>(bx * 255 / 375),
                                  static_cast<std::uint8_t>(by * 255 / 250), 128};
                            })));
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string NoisyPhoto() { return folder_->File("noisy.jpg"); }
  static std::string SmoothPhoto() { return folder_->File("smooth.jpg"); }

  // Runs the commands on source into a fresh folder and returns the output's path there.
  std::string Run(const std::string& source, const std::vector<std::string>& commands,
                  BatchInfo info = {}) {
    // A new folder for each call, so a file left by an earlier run can't be taken for this one's
    // output.
    const std::string out = dir_.File("out" + std::to_string(++runs_));
    fs::create_directory(out);
    // Replaces the caller's destination only; its other settings, such as save_quality, stay in
    // force.
    info.save_to_type = SaveTo::kDestinationFolder;
    info.save_to = out;
    test::RecordingHost host;
    summary_ = test::RunStandard({source}, commands, info, host);
    // The file may not exist: the run can save nothing or give the output another extension, and
    // the caller has to check.
    return (fs::path(out) / fs::path(source).filename()).string();
  }

  static test::ScratchFolder* folder_;
  test::ScratchFolder dir_;
  RunSummary summary_;
  // Also the number of the latest output folder, which a test can use to find it again.
  int runs_ = 0;
};

test::ScratchFolder* CompressTest::folder_ = nullptr;

TEST_F(CompressTest, WorkedCaseFitsAtTheStartingQuality) {
  const JpegFileInfo out = ReadJpegFileInfo(Run(SmoothPhoto(), {kWorkedCommand}));
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.width, 640);
  EXPECT_EQ(out.height, 427);  // 640 * 2000 / 3000 = 426.67
  // A JPEG does not store its quality number, so the luminance table is compared with the one that
  // quality produces.
  EXPECT_EQ(out.luminance_table, LuminanceTableForQuality(85));
  EXPECT_EQ(summary_.saved, 1);
}

TEST_F(CompressTest, QualityStepsByFiveDownToTheLowestThenTheSizeShrinks) {
  // The sizes at 80, 75 and 70 without a limit place the limits: between 80 and 75 the
  // steps 85, 80, 75 stop at 75; below 70 they stop at the lowest quality, 70, and the
  // picture is then saved smaller, each step at least 3 % a side.
  const auto size_at = [&](int quality) {
    // No LimitSize here, so the size is that of the given quality without any stepping.
    return FileSize(Run(NoisyPhoto(), {"t=1,Size=0,px=640/0,SaveQty=" + std::to_string(quality)}));
  };
  const std::int64_t at80 = size_at(80);
  const std::int64_t at75 = size_at(75);
  const std::int64_t at70 = size_at(70);
  // Leaves room for a limit between the two sizes. If at75 is 150000 bytes, that is 146 whole KB
  // and the limit becomes 147 KB = 150528 bytes, enough for quality 75; at80 must then be at least
  // 148 KB, too much for it.
  ASSERT_GT(at80 / 1024, at75 / 1024 + 1);
  // Keeps small_kb, 10 KB below this size, clearly positive.
  ASSERT_GT(at70 / 1024, 20);
  const auto limited = [&](std::int64_t limit_kb) {
    return "t=101,Size=0,px=640/0,SaveQty=85,LimitSize=" + std::to_string(limit_kb) +
           ",LimitQty=70";
  };

  const JpegFileInfo at_75 = ReadJpegFileInfo(Run(NoisyPhoto(), {limited(at75 / 1024 + 1)}));
  EXPECT_EQ(at_75.width, 640);
  EXPECT_EQ(at_75.height, 427);
  EXPECT_EQ(at_75.luminance_table, LuminanceTableForQuality(75));

  // Below the size at the lowest quality, so lowering the quality can't reach it and the picture
  // itself has to shrink.
  const std::int64_t small_kb = at70 / 1024 - 10;
  const std::string path = Run(NoisyPhoto(), {limited(small_kb)});
  const JpegFileInfo smaller = ReadJpegFileInfo(path);
  EXPECT_EQ(smaller.luminance_table, LuminanceTableForQuality(70));
  // One step of 3 % at least: 64000 / 103 = 621 wide and 42700 / 103 = 414 high in whole numbers.
  EXPECT_LE(smaller.width, 640 * 100 / 103);
  EXPECT_LE(smaller.height, 427 * 100 / 103);
  EXPECT_LE(FileSize(path), small_kb * 1024);
}

// The defaulted comparison lets EXPECT_EQ check width and height together.
struct Size {
  int width, height;
  bool operator==(const Size&) const = default;
};

Size PictureSizeOf(const std::string& path) {
  Bitmap bitmap;
  // A missing or unreadable file gives 0 x 0, which matches no expected size.
  if (!LoadPicture(bitmap, path, 1)) return {0, 0};
  return {bitmap.width(), bitmap.height()};
}

// FLEVEL of the zlib stream in the first IDAT chunk: 0 for levels 0 and 1, 1 for 2 to 5,
// 2 for 6, 3 for 7 to 9.
int PngZlibLevelClass(const std::string& path) {
  const std::string bytes = test::ReadBytes(path);
  const std::size_t idat = bytes.find("IDAT");
  // The chunk data starts right after the four letters: idat + 4 is the first zlib header byte and
  // idat + 5 the second, so six bytes must be there.
  if (idat == std::string::npos || idat + 6 > bytes.size()) return -1;
  // FLEVEL is the top two bits, so 0xDA gives 3. Without the cast a signed char would shift as a
  // negative number.
  return static_cast<std::uint8_t>(bytes[idat + 5]) >> 6;
}

// With px=800/1 the short side grows from 400 to 800 and the long one doubles to 1200. With
// px=300/3 the height drops from 400 to 300, so the width becomes 600 * 3 / 4 = 450. Size=2 takes
// both numbers as given and ignores the proportions.
TEST_F(CompressTest, SideModesOnASmallPicture) {
  const std::string source = dir_.File("p.png");
  test::WriteTestPng(source, 600, 400);
  struct Case {
    const char* command;
    Size expected;
  } cases[] = {
      {"t=1,Size=0,px=800/1", {1200, 800}},  // short side: the only side mode that enlarges
      {"t=1,Size=0,px=800/0", {600, 400}},  {"t=1,Size=0,px=800/2", {600, 400}},
      {"t=1,Size=0,px=300/3", {450, 300}},  {"t=1,Size=1,px=50", {300, 200}},
      {"t=1,Size=2,px=64/48", {64, 48}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureSizeOf(Run(source, {c.command})), c.expected) << c.command;
    EXPECT_EQ(summary_.saved, 1) << c.command;
  }
}

// An incomplete or unreadable px ends like a zero one: no file, and neither a saved nor a failed
// picture is counted.
TEST_F(CompressTest, NothingAtAllWhenTheSizeIsZero) {
  const std::string source = dir_.File("p.png");
  test::WriteTestPng(source, 60, 40);
  for (const char* command : {"t=1,Size=0,px=0/0", "t=1,Size=1,px=0", "t=1,Size=0,px=800",
                              "t=101,Size=1,px=x,SaveQty=85"}) {
    EXPECT_FALSE(fs::exists(Run(source, {command}))) << command;
    EXPECT_EQ(summary_.saved + summary_.save_failed, 0) << command;
  }
}

// Unlike an unreadable px, which is passed over quietly, a missing Size key is reported in the
// summary.
TEST_F(CompressTest, MissingSizeIsAMalformedCommand) {
  const std::string source = dir_.File("p.png");
  test::WriteTestPng(source, 60, 40);
  Run(source, {"t=1,px=800/0"});
  EXPECT_TRUE(summary_.malformed_command);
}

// SaveQty counts from 30 upwards and then beats the level; 29 falls back to the level's quality.
// The 64 x 48 source is not enlarged to 800, but it is still encoded again.
TEST_F(CompressTest, QualityFromTheLevelWhenSaveQtyIsMissingOrTooLow) {
  const std::string source = dir_.File("p.jpg");
  test::WriteFile(source, fixtures::WriteJpeg(64, 48, 3, test::CellNoiseSamples(64, 48, 2, 1)));
  BatchInfo level1;
  level1.save_quality = 1;
  struct Case {
    const char* command;
    BatchInfo info;
    int quality;
  } cases[] = {
      {"t=1,Size=0,px=800/0", {}, 85},  // the default level 3
      {"t=1,Size=0,px=800/0", level1, 65},
      {"t=1,Size=0,px=800/0,SaveQty=29", {}, 85},
      {"t=1,Size=0,px=800/0,SaveQty=30", {}, 30},
      {"t=1,Size=0,px=800/0,SaveQty=92", level1, 92},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadJpegFileInfo(Run(source, {c.command}, c.info)).luminance_table,
              LuminanceTableForQuality(c.quality))
        << c.command << " level " << c.info.save_quality;
  }
}

TEST_F(CompressTest, LimitIsIgnoredForAPngOutput) {
  const std::string source = dir_.File("p.png");
  test::WriteFile(
      source, fixtures::WritePng(
                  {.width = 300, .height = 200, .rows = test::CellNoiseSamples(300, 200, 1, 5)}));
  // Quality 85 gives the PNG level R(85 * 9 / 100) = R(7.65) = 8, in zlib's class 3; the
  // level table's default would be 4, class 1. A 1 KB limit would have shrunk the picture.
  const std::string out = Run(source, {"t=1,Size=0,px=800/0,SaveQty=85,LimitSize=1,LimitQty=70"});
  EXPECT_EQ(out.substr(out.size() - 4), ".png");
  EXPECT_EQ(PictureSizeOf(out), (Size{300, 200}));
  EXPECT_EQ(PngZlibLevelClass(out), 3);
  // 300 * 200 * 3 = 180000 bytes of noise hardly compress, so a file this large shows that the 1
  // KB limit had no effect.
  EXPECT_GT(FileSize(out), 100 * 1024);
  // Quality 50 gives R(4.5) = 4: class 1.
  EXPECT_EQ(PngZlibLevelClass(Run(source, {"t=1,Size=0,px=800/0,SaveQty=50,LimitSize=1"})), 1);
}

// The expected pixels come from calling ResizeBilinearInPlace directly on the same source, so the
// executor has to choose that method and use the same rounded size.
TEST_F(CompressTest, FastResizeWhenCompressFuncIsZero) {
  const std::string source = dir_.File("p.png");
  test::WriteTestPng(source, 90, 60, 3);
  Bitmap expected;
  ASSERT_TRUE(LoadPicture(expected, source, 1));
  ResizeBilinearInPlace(expected, 40, 27);  // 40 * 60 / 90 = 26.67
  BatchInfo fast;
  fast.compress_func = ResizeMethod::kFast;
  Bitmap out;
  ASSERT_TRUE(LoadPicture(out, Run(source, {"t=1,Size=0,px=40/0"}, fast), 1));
  ASSERT_EQ(out.width(), 40);
  ASSERT_EQ(out.height(), 27);
  // Compares only the 40 * 3 pixel bytes of a row. The size checks above must stop the test first,
  // or this could read past a smaller bitmap.
  for (int y = 0; y < 27; ++y)
    ASSERT_EQ(std::memcmp(out.row(y), expected.row(y), 40 * 3), 0) << "row " << y;
}

TEST_F(CompressTest, SizeLimitSavesOnlyAsTheLastCommand) {
  const std::string source = dir_.File("p.png");
  test::WriteTestPng(source, 80, 60);
  // Not last: nothing happens, and the unknown last command saves nothing.
  Run(source, {"t=7,LimitSize=200,LimitQty=70", "t=99"});
  EXPECT_EQ(summary_.saved, 0);
  EXPECT_TRUE(fs::is_empty(fs::path(dir_.File("out" + std::to_string(runs_)))));
  // Last: a JPEG named after the source, at the level's quality.
  const std::string png_out = Run(source, {"t=1,Size=1,px=50", "t=7,LimitSize=200,LimitQty=70"});
  // Run returns the source's name with .png, so the last four characters are swapped to reach the
  // JPEG.
  const std::string jpg_out = png_out.substr(0, png_out.size() - 4) + ".jpg";
  const JpegFileInfo out = ReadJpegFileInfo(jpg_out);
  ASSERT_TRUE(out.ok) << jpg_out;
  EXPECT_EQ(out.width, 40);
  EXPECT_EQ(out.height, 30);
  EXPECT_EQ(out.luminance_table, LuminanceTableForQuality(85));
  EXPECT_FALSE(fs::exists(png_out));
}

}  // namespace
}  // namespace zelu
