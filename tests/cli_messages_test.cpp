#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "test_pictures.h"
#include "test_support.h"

namespace {

using zelu::test::ScratchFolder;

struct Messages {
  const char* environment;
  const char* summary;  // the runner's own words
  const char* heading;  // a text of the Chinese interface: the rename table's heading
};

constexpr char kChineseSummary[] = "图片：1，已保存：1，已略过：0，失败：0";
constexpr char kEnglishSummary[] = "pictures: 1, saved: 1, skipped: 0, failed: 0";
constexpr char kChineseHeading[] = "原文件名\t扩展名\tEXIF\t新文件名\n";
constexpr char kEnglishHeading[] = "original name\textension\tEXIF\tnew name\n";

// Chinese under a zh locale, whether it is installed or not, English under any other; the
// locale that names the messages is LC_ALL, else LC_MESSAGES, else LANG.
TEST(CliMessages, FollowTheLocale) {
  const Messages cases[] = {
      {"LANG=zh_CN.UTF-8", kChineseSummary, kChineseHeading},
      {"LANG=C.UTF-8", kEnglishSummary, kEnglishHeading},
      {"LANG=zh_TW.UTF-8", kChineseSummary, kChineseHeading},
      {"LANG=de_DE.UTF-8", kEnglishSummary, kEnglishHeading},
      {"LANG=C", kEnglishSummary, kEnglishHeading},
      {"LANG=", kEnglishSummary, kEnglishHeading},
      {"LANG=zh_CN.UTF-8 LC_ALL=C.UTF-8", kEnglishSummary, kEnglishHeading},
      {"LANG=C.UTF-8 LC_MESSAGES=zh_CN.UTF-8", kChineseSummary, kChineseHeading},
      {"LANG=zh_CN.UTF-8 LC_MESSAGES=en_US.UTF-8", kEnglishSummary, kEnglishHeading},
  };
  ScratchFolder dir;
  const std::string picture = dir.File("a.png");
  zelu::test::WriteTestPng(picture, 8, 6);
  const std::string program = std::string(" ") + ZELU_CLI_PATH + " ";
  const std::string settings = " --settings " + dir.File("settings");
  const std::string run_arguments =
      "run -q --overwrite overwrite -c t=1,Size=1,px=50 -o " + dir.File("out") + " " + picture;
  for (const Messages& c : cases) {
    const zelu::test::ShellResult run =
        zelu::test::RunShell(c.environment + program + run_arguments + settings + " 2>&1");
    EXPECT_EQ(run.status, 0) << c.environment << ": " << run.output;
    EXPECT_NE(run.output.find(c.summary), std::string::npos) << c.environment << ": " << run.output;
    const zelu::test::ShellResult table = zelu::test::RunShell(
        c.environment + program + "rename --dry-run" + settings + " " + picture);
    EXPECT_EQ(table.output.substr(0, table.output.find('\n') + 1), c.heading) << c.environment;
  }
}

// What other programs read stays the same in every language.
TEST(CliMessages, JsonReportStaysEnglish) {
  ScratchFolder dir;
  const std::string picture = dir.File("a.png");
  zelu::test::WriteTestPng(picture, 8, 6);
  const zelu::test::ShellResult run = zelu::test::RunShell(
      std::string("LANG=zh_CN.UTF-8 ") + ZELU_CLI_PATH + " run --json -c t=1,Size=1,px=50 -o " +
      dir.File("out") + " " + picture + " --settings " + dir.File("settings") + " 2>/dev/null");
  // The time a picture took differs from run to run.
  const std::regex milliseconds(R"("milliseconds": [0-9]+)");
  EXPECT_EQ(
      std::regex_replace(run.output, milliseconds, R"("milliseconds": N)"),
      "{\"source\": \"" + picture + "\", \"output\": \"" + dir.File("out/a.png") +
          "\", \"outcome\": \"saved\", \"reason\": null, \"note\": null, \"milliseconds\": N}\n"
          "{\"summary\": {\"pictures\": 1, \"saved\": 1, \"skipped\": 0, "
          "\"failed\": 0, \"not_saved\": 0, \"interrupted\": 0, "
          "\"not_reached\": 0, \"exit\": 0}}\n");
}

}  // namespace
