// The stamp list "brStamp.qpt": entries whose files are gone are dropped, twenty are
// kept, a new stamp goes on top and one already listed keeps its place.
#include "engine/operations/watermark/stamp_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace zelu {
namespace {

TEST(StampList, MissingFilesAreDroppedAndTwentyKept) {
  test::ScratchFolder dir;
  std::vector<std::string> existing;
  for (int i = 1; i <= 22; ++i) {
    existing.push_back(dir.File("logo" + std::to_string(i) + ".png"));
    test::WriteBytes(existing.back(), "x");
  }
  // Gone files, a folder and blank lines between the real ones; CR LF from older files.
  std::string text = dir.File("gone.png") + "\r\n\r\n" + dir.path().string() + "\n";
  for (const std::string& path : existing) text += path + "\r\n" + dir.File("gone2.png") + "\n";
  const std::string list_path = dir.File("brStamp.qpt");
  test::WriteBytes(list_path, text);

  LineListFile list(list_path);
  ASSERT_TRUE(LoadStampList(list));
  EXPECT_EQ(list.lines(), std::vector<std::string>(existing.begin(), existing.begin() + 20));
}

TEST(StampList, NewStampGoesOnTopAndAListedOneKeepsItsPlace) {
  const struct {
    std::vector<std::string> stamps;
    std::string picked;
    std::vector<std::string> expected;
    int selected;
  } cases[] = {
      {{}, "/a.png", {"/a.png"}, 0},
      {{"/a.png", "/b.png"}, "/c.png", {"/c.png", "/a.png", "/b.png"}, 0},
      {{"/a.png", "/b.png"}, "/b.png", {"/a.png", "/b.png"}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> stamps = c.stamps;
    EXPECT_EQ(RememberStamp(stamps, c.picked), c.selected) << c.picked;
    EXPECT_EQ(stamps, c.expected) << c.picked;
  }
}

TEST(StampList, WrittenAsUtf8AndReadBack) {
  test::ScratchFolder dir;
  const std::vector<std::string> stamps = {dir.File("水印.png"), dir.File("logo.bmp")};
  for (const std::string& path : stamps) test::WriteBytes(path, "x");
  const std::string list_path = dir.File("brStamp.qpt");
  LineListFile list(list_path);
  ASSERT_TRUE(LoadStampList(list));
  EXPECT_TRUE(list.lines().empty());
  list.lines() = stamps;
  ASSERT_TRUE(list.Save());
  EXPECT_EQ(test::ReadBytes(list_path), stamps[0] + "\n" + stamps[1] + "\n");
  LineListFile again(list_path);
  ASSERT_TRUE(LoadStampList(again));
  EXPECT_EQ(again.lines(), stamps);
}

}  // namespace
}  // namespace zelu
