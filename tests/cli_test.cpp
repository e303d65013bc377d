#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "test_pictures.h"
#include "test_support.h"

namespace {

struct Result {
  int status;
  std::string output;
};

Result RunCli(const std::string& arguments) {
  const std::string command = std::string(ZELU_CLI_PATH) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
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
      "run",                                   // nothing at all
      "run /tmp",                              // no commands
      "run -c t=1",                            // no pictures
      "run -c '   ' /tmp",                     // a command text with no command
      "run -c t=1 --quality 7 /tmp",
      "run -c t=1 --overwrite maybe /tmp",
      "run -c t=1 --frobnicate /tmp",
      "run -c t=1 /no/such/folder",
      "run -s /no/such/scheme.qpbat /tmp",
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
  // A command that changes nothing saves nothing; every picture is done.
  const Result fine = RunCli("run -q -c t=0 " + dir.path().string() + settings);
  EXPECT_EQ(fine.status, 0) << fine.output;
  EXPECT_NE(fine.output.find("pictures: 2, saved: 0, skipped: 0, failed: 0"), std::string::npos)
      << fine.output;

  zelu::test::WriteBytes(dir.File("broken.jpg"), "garbage");
  const Result broken = RunCli("run -q -j 2 -c t=0 " + dir.path().string() + settings);
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.output.find("failed: " + dir.File("broken.jpg")), std::string::npos)
      << broken.output;
  EXPECT_NE(broken.output.find("pictures: 3, saved: 0, skipped: 0, failed: 1"), std::string::npos);
}

}  // namespace
