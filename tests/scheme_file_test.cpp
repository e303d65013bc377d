/*
 * Checks how scheme text becomes a list of actions and back. Parsing is tested on literal lines
 * first, then through files in the Chinese code page and in UTF-8, where saving and loading must
 * give equal lists.
 */
#include "engine/schemes/scheme_file.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zelu {
namespace {

TEST(SchemeFile, LineFormat) {
  const auto actions = ParseSchemeLines(
      "1/缩放 (长边800)/1/t=1,Size=0,px=800/0\r\n"
      "  0/自动锐化/31/t=31  \r\n"
      "1/missing command/2/\r\n"
      "\r\n"
      "1/two fields\r\n"
      "/no tick/31/t=31\n"
      "1/转换格式 (JPEG)/2/t=2,Type=1");
  // Seven lines go in and three come out: an empty command, a blank line, too few fields and an
  // empty tick field each drop the line. The last line counts although no line end follows it.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_TRUE(actions[0].ticked);
  EXPECT_EQ(actions[0].caption, "缩放 (长边800)");
  EXPECT_EQ(actions[0].code, "1");
  EXPECT_EQ(actions[0].command, "t=1,Size=0,px=800/0");  // later "/" stay in the command
  EXPECT_FALSE(actions[1].ticked);
  EXPECT_EQ(actions[1].command, "t=31");
  EXPECT_EQ(actions[2].command, "t=2,Type=1");
  EXPECT_FALSE(ParseSchemeLines("2/x/31/t=31")[0].ticked);  // only "1" ticks
}

TEST(SchemeFile, TickedCommandsFromAGb18030File) {
  test::ScratchFolder dir;
  const std::string path = dir.File("s.qpbat");
  // "1/缩放/1/t=1,Size=0,px=800/0" and an unticked line, in the Chinese code page.
  test::WriteBytes(path,
                   "1/\xCB\xF5\xB7\xC5/1/t=1,Size=0,px=800/0\r\n0/x/31/t=31\r\n1/y/57/t=57\r\n");
  // The line end stands between commands only, and the unticked t=31 is absent. A missing file
  // gives no value here, but an empty list from LoadSchemeFile.
  EXPECT_EQ(ReadSchemeCommands(path), "t=1,Size=0,px=800/0\r\nt=57");
  EXPECT_EQ(LoadSchemeFile(path)[0].caption, "缩放");
  EXPECT_FALSE(ReadSchemeCommands(dir.File("missing.qpbat")).has_value());
  EXPECT_TRUE(LoadSchemeFile(dir.File("missing.qpbat")).empty());
}

TEST(SchemeFile, SavedAsUtf8LinesAndReadBackTheSame) {
  test::ScratchFolder dir;
  const std::string path = dir.File("mine.qpbatu");
  const std::vector<SchemeAction> actions = {
      {true, "缩放 (长边800)", "1", "t=1,Size=0,px=800/0"},
      {false, "转换格式 (PNG)", "2", "t=2,Type=3"},
      {true, "限制JPEG文件大小 (200KB)", "7", "t=7,LimitSize=200,LimitQty=70"}};
  ASSERT_TRUE(SaveSchemeFile(path, actions));
  EXPECT_EQ(test::ReadBytes(path),
            "1/缩放 (长边800)/1/t=1,Size=0,px=800/0\r\n"
            "0/转换格式 (PNG)/2/t=2,Type=3\r\n"
            "1/限制JPEG文件大小 (200KB)/7/t=7,LimitSize=200,LimitQty=70\r\n");
  EXPECT_EQ(LoadSchemeFile(path), actions);
  // An empty list writes nothing and leaves the file as it was.
  ASSERT_TRUE(SaveSchemeFile(path, {}));
  EXPECT_EQ(LoadSchemeFile(path), actions);
}

}  // namespace
}  // namespace zelu
