/*
 * Runs StartUp against settings folders built in scratch directories, then checks both the result
 * it returns and the limits it leaves set for the whole process. WithFolder names the folder, a
 * case may put a Zelu2.ini there, and after the call the pixel limit or memory budget is read
 * back. Those limits outlive a call, so a test that changes them first takes a scoped object built
 * from the current value. The last test goes on to load pictures, which shows that the loader
 * obeys the limit start-up has set.
 */
#include "engine/startup/start_up.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/bitmap.h"
#include "engine/formats/picture_loader.h"
#include "scoped_memory_budget.h"
#include "scoped_pixel_limit.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ScratchFolder;

// Sets the option folder alone and leaves the other sources at their defaults; a test that also
// needs a program folder adds it to the result.
SettingsSources WithFolder(const std::string& folder) {
  SettingsSources sources;
  sources.option_folder = folder;
  return sources;
}

TEST(StartUp, PreparesTheSettingsFolder) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir.File("program/schemes"));
  test::WriteBytes(dir.File("program/schemes/缺省方案.qpbat"), "1/自动锐化/31/t=31\r\n");
  SettingsSources sources = WithFolder(dir.File("settings"));
  sources.program_folder = dir.File("program");
  const StartUpResult start = StartUp(sources);
  ASSERT_TRUE(start.folder.has_value());
  EXPECT_EQ(start.folder->folder(), dir.File("settings"));
  // No Zelu2.ini was written, so a missing settings file does not count as a problem, and the path
  // is still reported.
  EXPECT_FALSE(start.settings_problem.has_value());
  EXPECT_EQ(start.settings.path(), dir.File("settings/Zelu2.ini"));
  // The test never creates "settings" or "Batch": start-up has to make both and bring the scheme
  // over from the program folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.File("settings/Batch/缺省方案.qpbat")));
}

TEST(StartUp, UnusableSettingsAreNamed) {
  ScratchFolder dir;
  test::WriteBytes(dir.File("file"), "not a folder");
  // A folder bearing the name of the ini file exists but cannot be read as a file, not even by
  // root, whom withdrawn read permission would not stop.
  std::filesystem::create_directories(dir.File("folder/Zelu2.ini"));
  struct Case {
    std::string folder;
    std::string problem_start;
  } const cases[] = {
      {dir.File("file"),
       "the settings folder " + dir.File("file") + " cannot be used: Not a directory"},
      {dir.File("folder"), "cannot read " + dir.File("folder/Zelu2.ini") + ": "},
  };
  for (const Case& c : cases) {
    const StartUpResult start = StartUp(WithFolder(c.folder));
    ASSERT_TRUE(start.settings_problem.has_value()) << c.folder;
    EXPECT_TRUE(start.settings_problem->starts_with(c.problem_start)) << *start.settings_problem;
  }
  EXPECT_FALSE(StartUp(SettingsSources{}).folder.has_value());  // no home: no folder
}

TEST(StartUp, PixelLimitFromTheSettings) {
  const ScopedPixelLimit restore(CurrentPixelLimit());
  struct Case {
    const char* ini;  // nullptr: no Zelu2.ini
    PixelLimit expected;
  } const cases[] = {
      {nullptr, {40000, 1'000'000'000}},
      {"[Batch]\nSaveQuality=2\n", {40000, 1'000'000'000}},
      {"[Batch]\nMaxPictureSide=10\nMaxPicturePixels=50\n", {10, 50}},
      {"[Batch]\nMaxPictureSide=40000\nMaxPicturePixels=1\n", {40000, 1}},
      {"[Batch]\nMaxPictureSide=40001\nMaxPicturePixels=1000000001\n", {40000, 1'000'000'000}},
      {"[Batch]\nMaxPictureSide=0\nMaxPicturePixels=-5\n", {40000, 1'000'000'000}},
      {"[Batch]\nMaxPictureSide=many\nMaxPicturePixels=\n", {40000, 1'000'000'000}},
      {"[BatCompress]\nMaxPictureSide=10\n", {40000, 1'000'000'000}},
  };
  // The bounds belong to the range: a side of 40000 and a pixel count of 1 are kept. Zero,
  // negative, too large, non-numeric and empty values give the defaults, and so does a key in
  // another section.
  for (const Case& c : cases) {
    ScratchFolder dir;
    if (c.ini) test::WriteBytes(dir.File("Zelu2.ini"), c.ini);
    SetPixelLimit({1, 1});  // start-up replaces whatever was set before
    StartUp(WithFolder(dir.path().string()));
    const PixelLimit limit = CurrentPixelLimit();
    EXPECT_EQ(limit.max_side, c.expected.max_side) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(limit.max_pixels, c.expected.max_pixels) << (c.ini ? c.ini : "no file");
  }
}

TEST(StartUp, MemoryBudgetFromTheSettings) {
  const ScopedMemoryBudget restore(MemoryBudgetMB());
  const std::int64_t quarter = DefaultMemoryBudgetMB();
  struct Case {
    const char* ini;  // nullptr: no Zelu2.ini
    std::int64_t expected;
  } const cases[] = {
      {nullptr, quarter},
      {"[Batch]\nMaxMemoryMB=512\n", 512},
      {"[Batch]\nMaxMemoryMB=1\n", 1},
      {"[Batch]\nMaxMemoryMB=4194304\n", 4194304},
      {"[Batch]\nMaxMemoryMB=4194305\n", quarter},
      {"[Batch]\nMaxMemoryMB=0\n", quarter},
      {"[Batch]\nMaxMemoryMB=lots\n", quarter},
      {"[BatCompress]\nMaxMemoryMB=512\n", quarter},
  };
  // 4194304 is accepted, while 4194305 gives the default instead of being cut back to the largest
  // accepted value.
  for (const Case& c : cases) {
    ScratchFolder dir;
    if (c.ini) test::WriteBytes(dir.File("Zelu2.ini"), c.ini);
    SetMemoryBudgetMB(3);  // start-up replaces whatever was set before
    StartUp(WithFolder(dir.path().string()));
    EXPECT_EQ(MemoryBudgetMB(), c.expected) << (c.ini ? c.ini : "no file");
  }
}

TEST(StartUp, LoaderRefusesPicturesAboveTheSettingsLimit) {
  const ScopedPixelLimit restore(CurrentPixelLimit());
  ScratchFolder dir;
  test::WriteBytes(dir.File("Zelu2.ini"), "[Batch]\nMaxPictureSide=10\n");
  test::WriteTestPng(dir.File("fits.png"), 10, 4);
  test::WriteTestPng(dir.File("wide.png"), 11, 4);
  // LoadPicture is given no limit of its own, so this call must come first. With a side limit of
  // 10, the picture 10 wide still loads and the one 11 wide is refused.
  StartUp(WithFolder(dir.path().string()));
  Bitmap bitmap;
  std::string reason;
  EXPECT_TRUE(LoadPicture(bitmap, dir.File("fits.png"), 1, &reason)) << reason;
  EXPECT_FALSE(LoadPicture(bitmap, dir.File("wide.png"), 1, &reason));
  EXPECT_EQ(reason, "larger than the pixel limit");
}

}  // namespace
}  // namespace zelu
