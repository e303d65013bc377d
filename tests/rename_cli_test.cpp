#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ini_file.h"
#include "test_support.h"

namespace {

using zelu::test::ReadBytes;
using zelu::test::ScratchFolder;
using zelu::test::WriteBytes;
namespace fs = std::filesystem;

struct Result {
  int status;
  std::string output;  // standard output only
};

// Runs the program in working_folder when one is given.
Result Cli(const std::string& arguments, const std::string& working_folder = {}) {
  const std::string command = (working_folder.empty() ? "" : "cd '" + working_folder + "' && ") +
                              std::string(ZELU_CLI_PATH) + " " + arguments + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CliRename, DryRunPrintsTheTableAndChangesNothing) {
  ScratchFolder pictures;
  ScratchFolder settings;
  WriteBytes(pictures.File("a.JPG"), "a");
  WriteBytes(pictures.File("b.JPG"), "b");
  const Result result =
      Cli("rename --dry-run --mode number --before trip_ --settings " + settings.path().string() +
          " " + pictures.File("a.JPG") + " " + pictures.File("b.JPG"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "原文件名\t扩展名\tEXIF\t新文件名\n" + pictures.File("a.JPG") +
                               "\tjpg\t无\ttrip_0001.jpg\n" + pictures.File("b.JPG") +
                               "\tjpg\t无\ttrip_0002.jpg\n");
  EXPECT_TRUE(fs::exists(pictures.File("a.JPG")));
  EXPECT_FALSE(fs::exists(pictures.File("trip_0001.jpg")));
  EXPECT_FALSE(zelu::IniFile(settings.File("Zelu2.ini")).HasSection("BatRename"));
}

TEST(CliRename, RenameRemembersSettingsAndHistoryAndUndoes) {
  ScratchFolder pictures;
  ScratchFolder settings;
  const std::string option = " --settings " + settings.path().string() + " ";
  WriteBytes(pictures.File("IMG_5.JPG"), "picture");
  // A name relative to the working folder; the journal keeps the full path.
  Result result =
      Cli("rename -t '*_#' --start 1 --digits 3" + option + "IMG_5.JPG", pictures.path().string());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            pictures.File("IMG_5.JPG") + " -> " + pictures.File("IMG_5_001.JPG") + "\n");
  EXPECT_EQ(ReadBytes(pictures.File("IMG_5_001.JPG")), "picture");
  EXPECT_EQ(ReadBytes(settings.File("brTemplate.qpt")), "*_#\n");
  zelu::IniFile ini(settings.File("Zelu2.ini"));
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.ReadInteger("BatRename", "ProjMode", -1), 1);
  EXPECT_EQ(ini.ReadInteger("BatRename", "NumLength", -1), 3);

  result = Cli("rename --undo" + option);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadBytes(pictures.File("IMG_5.JPG")), "picture");
  EXPECT_FALSE(fs::exists(pictures.File("IMG_5_001.JPG")));
  EXPECT_EQ(Cli("rename --undo" + option).status, 1);  // nothing left to undo

  // Stored settings are the defaults now: the custom scheme with three digits and the
  // first file's name without its digits followed by "<序号>".
  result = Cli("rename" + option + pictures.File("IMG_5.JPG"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(ReadBytes(pictures.File("IMG_001.JPG")), "picture");
  EXPECT_EQ(ReadBytes(settings.File("brTemplate.qpt")), "IMG_<序号>\n*_#\n");
}

TEST(CliRename, FailureExitsWithOne) {
  ScratchFolder pictures;
  ScratchFolder settings;
  WriteBytes(pictures.File("a.png"), "not read");
  const Result result = Cli("rename -t '<EXIF:拍摄时间>' --settings " + settings.path().string() +
                            " " + pictures.File("a.png"));
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(fs::exists(pictures.File("a.png")));
  EXPECT_FALSE(fs::exists(pictures.File(".png")));
}

TEST(CliRename, UsageErrorsExitWithTwo) {
  ScratchFolder pictures;
  ScratchFolder settings;
  WriteBytes(pictures.File("a.jpg"), "a");
  const std::string tail = " --settings " + settings.path().string() + " " + pictures.File("a.jpg");
  const char* cases[] = {
      "rename --mode sideways", "rename --before a/b",    "rename --start 1000",
      "rename --digits 0",      "rename --separator ___", "rename --width 11",
      "rename --frobnicate 1",  "rename --undo",          "rename --date-source camera",
  };
  for (const char* arguments : cases) EXPECT_EQ(Cli(arguments + tail).status, 2) << arguments;
  EXPECT_EQ(Cli("rename --settings " + settings.path().string()).status, 2);
  EXPECT_EQ(
      Cli("rename --settings " + settings.path().string() + " " + pictures.File("no.jpg")).status,
      2);
}

TEST(CliTokens, PrintsTheExpansionForEachFile) {
  ScratchFolder pictures;
  WriteBytes(pictures.File("IMG_5.JPG"), "a");
  WriteBytes(pictures.File("b.png"), "b");
  Result result = Cli("tokens '<原文件名>-<序号>' " + pictures.File("IMG_5.JPG") + " " +
                      pictures.File("b.png"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "IMG_5-0001\nb-0002\n");
  EXPECT_EQ(Cli("tokens '<序号>' " + pictures.File("missing.jpg")).status, 1);
  EXPECT_EQ(Cli("tokens '<序号>'").status, 2);
}

}  // namespace
