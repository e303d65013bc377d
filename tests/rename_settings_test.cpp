/*
 * Checks that rename settings survive the way through an INI section and that the template history
 * keeps its order, limit and encoding. Settings are read with defaults and limits applied,
 * written, and read again. The history is tested first as a plain list in memory and then as a
 * file that is saved and loaded.
 */
#include "engine/rename/rename_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rename/template_history.h"
#include "test_support.h"

namespace zelu {
namespace {

TEST(RenameSettings, DefaultsRangesAndRoundTrip) {
  // Nothing was loaded into it, so each value read from it is the default.
  IniFile empty;
  const RenameSettings defaults = RenameSettings::Read(empty);
  EXPECT_FALSE(defaults.custom_scheme);
  EXPECT_EQ(defaults.mode, RenameMode::kOriginalName);
  EXPECT_EQ(defaults.simple_start, 1);
  EXPECT_EQ(defaults.simple_digits, 4);
  EXPECT_EQ(defaults.custom_start, 1);
  EXPECT_EQ(defaults.custom_digits, 4);
  EXPECT_EQ(defaults.separator, "_");
  EXPECT_EQ(defaults.separator_digits, 4);

  IniFile ini;
  // Three numbers lie outside their range and are moved to its nearest end instead of falling back
  // to the default: 5000 becomes 999, 0 becomes 1 and 12 becomes 10.
  ini.Parse(
      "[BatRename]\nProjMode=1\nMode=2\nAddText1=旅行\nDateF=1\nDateType=2\n"
      "ModeIdx1=5000\nModeIdx2=0\nReDiv=-\nReDivLen=12\n");
  const RenameSettings read = RenameSettings::Read(ini);
  EXPECT_TRUE(read.custom_scheme);
  EXPECT_EQ(read.mode, RenameMode::kNumber);
  EXPECT_EQ(read.text_before, "旅行");
  EXPECT_TRUE(read.date_only);
  EXPECT_EQ(read.date_source, RenameDateSource::kSystem);
  EXPECT_EQ(read.simple_start, 999);
  EXPECT_EQ(read.simple_digits, 1);
  EXPECT_EQ(read.separator, "-");
  EXPECT_EQ(read.separator_digits, 10);

  IniFile written;
  read.Write(written);
  // What is written is the limited value, not the 5000 that was read.
  EXPECT_EQ(written.ReadString("BatRename", "ModeIdx1", ""), "999");
  EXPECT_EQ(written.ReadString("BatRename", "DateType", ""), "2");
  const RenameSettings again = RenameSettings::Read(written);
  EXPECT_EQ(again.text_before, read.text_before);
  EXPECT_EQ(again.mode, read.mode);
  EXPECT_EQ(again.separator_digits, read.separator_digits);
}

// Gives t1, t2 and so on, with t1 on top as the newest.
std::vector<std::string> Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("t" + std::to_string(i));
  return lines;
}

TEST(TemplateHistory, NewTemplatesGoOnTopAndThirtyAreKept) {
  struct Case {
    std::vector<std::string> history;
    std::string added;
    std::vector<std::string> expected;
  };
  // A full history of 30 with a new entry on top keeps t1 to t29 and loses t30, the oldest.
  std::vector<std::string> full_then_new = Numbered(29);
  full_then_new.insert(full_then_new.begin(), "new");
  // A template already present stays where it is instead of moving to the top, and an empty one is
  // not added.
  const Case cases[] = {
      {{}, "a<序号>", {"a<序号>"}},         {{"x", "y"}, "z", {"z", "x", "y"}},
      {{"x", "y"}, "y", {"x", "y"}},        {{"x"}, "", {"x"}},
      {Numbered(30), "new", full_then_new},
  };
  for (const Case& c : cases) {
    // RememberTemplate changes the list it is given, so each case works on a copy.
    std::vector<std::string> history = c.history;
    RememberTemplate(history, c.added);
    EXPECT_EQ(history, c.expected) << c.added;
  }
}

TEST(TemplateHistory, WrittenAsUtf8ReadAsGb18030Too) {
  test::ScratchFolder folder;
  const std::string path = folder.File("brTemplate.qpt");
  TemplateHistory history(path);
  // The file does not exist yet; that counts as an empty history, not as a failure.
  ASSERT_TRUE(history.Load());
  EXPECT_TRUE(history.lines().empty());
  // lines() gives access to the list itself, so the assignment changes what Save writes.
  history.lines() = {"旅行<序号>", "*_#"};
  ASSERT_TRUE(history.Save());
  EXPECT_EQ(test::ReadBytes(path), "旅行<序号>\n*_#\n");
  ASSERT_TRUE(history.Load());
  EXPECT_EQ(history.lines(), (std::vector<std::string>{"旅行<序号>", "*_#"}));
  // 旅行 in GB18030 is C2 C3 D0 D0; lines end with CR LF in older files.
  test::WriteBytes(path, "\xC2\xC3\xD0\xD0#\r\n\r\n*\r\n");
  // C2 followed by C3 is not valid UTF-8, so the bytes are read as GB18030. The CR of each line
  // end and the blank line are dropped, and the earlier lines are replaced.
  ASSERT_TRUE(history.Load());
  EXPECT_EQ(history.lines(), (std::vector<std::string>{"旅行#", "*"}));
}

}  // namespace
}  // namespace zelu
