#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_pictures.h"
#include "test_support.h"

namespace {

using Result = zelu::test::ShellResult;

Result RunCli(const std::string& arguments) {
  return zelu::test::RunShell(std::string(ZELU_CLI_PATH) + " " + arguments + " 2>&1");
}

TEST(Cli, HelpVersionAndBadUsage) {
  const Result version = RunCli("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, std::string("zelu-batch ") + ZELU_VERSION + "\n");

  const Result help = RunCli("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("zelu-batch run"), std::string::npos);

  EXPECT_EQ(RunCli("").status, 2);
  EXPECT_EQ(RunCli("frobnicate").status, 2);
}

TEST(CliRun, UsageErrorsExitWithTwo) {
  zelu::test::ScratchFolder dir;
  const std::string settings = " --settings " + dir.path().string();
  const char* cases[] = {
      "run",                // nothing at all
      "run /tmp",           // no commands
      "run -c t=1",         // no pictures
      "run -c '   ' /tmp",  // a command text with no command
      "run -c t=1 --quality 7 /tmp",
      "run -c t=1 --overwrite maybe /tmp",
      "run -c t=1 --frobnicate /tmp",
      "run -c t=1 /no/such/folder",
      "run -s /no/such/scheme.qpbat /tmp",
      "run -c t=0 /tmp",                       // no operation has the code: nothing would be saved
      "run -c garbage /tmp",
  };
  for (const char* arguments : cases)
    EXPECT_EQ(RunCli(std::string(arguments) + settings).status, 2) << arguments;
}

TEST(CliRun, CountsPicturesAndLoadFailures) {
  zelu::test::ScratchFolder dir;
  zelu::test::WriteTestPng(dir.File("a.png"), 4, 4);
  zelu::test::WriteTestPng(dir.File("b.png"), 4, 4);
  zelu::test::WriteBytes(dir.File("notes.txt"), "not listed: not a picture");
  const std::string settings = " --settings " + dir.File("settings");
  const std::string half = " -c t=1,Size=1,px=50 -o " + dir.File("out") + " --overwrite overwrite ";
  const Result fine = RunCli("run -q" + half + dir.path().string() + settings);
  EXPECT_EQ(fine.status, 0) << fine.output;
  EXPECT_NE(fine.output.find("pictures: 2, saved: 2, skipped: 0, failed: 0"), std::string::npos)
      << fine.output;

  zelu::test::WriteBytes(dir.File("broken.jpg"), "garbage");
  const Result broken = RunCli("run -q -j 2" + half + dir.path().string() + settings);
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.output.find("failed: " + dir.File("broken.jpg") + ": damaged file"),
            std::string::npos)
      << broken.output;
  EXPECT_NE(broken.output.find("pictures: 3, saved: 2, skipped: 0, failed: 1"), std::string::npos);
}

TEST(CliSchemes, ListsTheMenuOfTheInstalledSchemes) {
  zelu::test::ScratchFolder dir;
  const std::string settings = " --settings " + dir.File("settings");
  std::filesystem::create_directories(dir.File("settings/Batch"));
  zelu::test::WriteBytes(dir.File("settings/Batch/mine.qpbatu"), "1/x/31/t=31\r\n");
  const Result listed = RunCli("schemes" + settings);
  EXPECT_EQ(listed.status, 0) << listed.output;
  EXPECT_NE(listed.output.find("缺省方案/系统\n"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("-\nmine/用户\n"), std::string::npos) << listed.output;
  EXPECT_NE(listed.output.find("\n----------\nmine/用户\n"), std::string::npos) << listed.output;
  EXPECT_EQ(RunCli("schemes --frobnicate").status, 2);
}

TEST(Cli, AnUnusableSettingsFolderIsNamed) {
  zelu::test::ScratchFolder dir;
  zelu::test::WriteTestPng(dir.File("a.png"), 4, 4);
  const std::string folder = dir.File("settings");
  zelu::test::WriteBytes(folder, "a file, not a folder");
  const std::string tail = " --settings " + folder + " " + dir.File("a.png");
  const std::string problem = "the settings folder " + folder + " cannot be used: Not a directory";
  struct Case {
    std::string arguments;
    int status;
  } const cases[] = {
      {"schemes --settings " + folder, 2},
      {"run -q -s 缺省方案" + tail, 2},
      {"run -q -c t=1,Size=1,px=50 -o " + dir.File("out") + tail, 0},  // with the defaults
      {"rename --dry-run" + tail, 0},
  };
  for (const Case& c : cases) {
    const Result result = RunCli(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments << ": " << result.output;
    EXPECT_NE(result.output.find(problem), std::string::npos)
        << c.arguments << ": " << result.output;
  }
}

TEST(CliRun, SchemeByFileMenuEntryOrName) {
  zelu::test::ScratchFolder dir;
  zelu::test::WriteTestPng(dir.File("a.png"), 30, 20);
  const std::string settings = " --settings " + dir.File("settings");
  std::filesystem::create_directories(dir.File("settings/Batch"));
  zelu::test::WriteBytes(dir.File("settings/Batch/half.qpbatu"),
                         "1/缩放 (50%)/1/t=1,Size=1,px=50\r\n0/x/99/t=99\r\n");
  zelu::test::WriteBytes(dir.File("file.qpbat"), "1/转换格式 (BMP)/2/t=2,Type=0\r\n");
  struct Case {
    const char* scheme;
    const char* output;
  } cases[] = {
      {"half", "a.png"},
      {"half/用户", "a.png"},
      {"缺省方案", "a.jpg"},  // installed on first use; ends in a JPEG size limit
      {"缺省方案/系统", "a.jpg"},
  };
  for (const Case& c : cases) {
    const std::string out = dir.File(std::string("out-") + c.scheme);
    const Result result = RunCli("run -q -s '" + std::string(c.scheme) + "' -o '" + out + "' " +
                                 dir.File("a.png") + settings);
    EXPECT_EQ(result.status, 0) << c.scheme << ": " << result.output;
    EXPECT_TRUE(std::filesystem::exists(out + "/" + c.output)) << c.scheme;
  }
  const std::string out = dir.File("out-file");
  EXPECT_EQ(RunCli("run -q -s " + dir.File("file.qpbat") + " -o " + out + " " + dir.File("a.png") +
                   settings)
                .status,
            0);
  EXPECT_TRUE(std::filesystem::exists(out + "/a.bmp"));
  EXPECT_EQ(RunCli("run -q -s nothing-like-it " + dir.File("a.png") + settings).status, 2);
  EXPECT_EQ(RunCli("run -q -s half/系统 " + dir.File("a.png") + settings).status, 2);
}

}  // namespace
