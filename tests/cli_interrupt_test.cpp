// The runner stopped by signals: only finished outputs stay, "interrupted by signal N" is
// said once, the exit status names the signal and the JSON report names every picture.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/formats/picture_loader.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Starts the runner on the pictures, its JSON report into report, its standard error
// into log.
pid_t StartRunner(const std::string& pictures, const std::string& out, const std::string& report,
                  const std::string& log, const std::string& settings) {
  std::fflush(nullptr);  // nothing of this process's buffers goes to the child's files
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen(report.c_str(), "w", stdout);
    std::freopen(log.c_str(), "w", stderr);
    const std::vector<std::string> arguments = {
        ZELU_CLI_PATH, "run", "-q", "-j", "2", "--json", "-c", "t=2,Type=3", "-o", out,
        "--settings", settings, pictures};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

bool WaitForFirstOutput(const std::string& out) {
  for (int i = 0; i < 3000; ++i) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(out, error))
      if (entry.path().filename().string()[0] != '.') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Prints the report's picture lines, its summaries, the summary's exit status and whether
// the outputs it names saved are the files in the folder.
const char kReportCheck[] = R"(import json, os, sys
lines = [json.loads(line) for line in open(sys.argv[1])]
items = [line for line in lines if "summary" not in line]
ends = [line["summary"] for line in lines if "summary" in line]
saved = sorted(os.path.basename(i["output"]) for i in items if i["outcome"] == "saved")
print(len(items), len(ends), ends[-1]["exit"] if ends else None,
      ends[-1]["saved"] == len(saved) if ends else None, saved == sorted(os.listdir(sys.argv[2])))
)";

TEST(CliInterrupt, SignalsLeaveOnlyFinishedOutputsAndAWholeReport) {
  test::ScratchFolder dir;
  const std::string pictures = dir.File("pictures");
  fs::create_directory(pictures);
  for (int i = 0; i < 8; ++i)
    test::WriteTestPng(pictures + "/p" + std::to_string(i) + ".png", 1500, 1000, i);
  test::WriteBytes(dir.File("check.py"), kReportCheck);
  struct Case {
    const char* name;
    std::vector<int> signals;
    int exit_status;  // -1: killed
  } const cases[] = {
      {"SIGTERM", {SIGTERM}, 143},
      {"SIGHUP", {SIGHUP}, 129},
      {"SIGUSR1", {SIGUSR1}, 138},
      {"SIGALRM", {SIGALRM}, 142},
      {"SIGQUIT", {SIGQUIT}, 131},
      {"two Ctrl-C", {SIGINT, SIGINT}, 130},
      {"one Ctrl-C", {SIGINT}, 130},  // stops after the pictures in work
      {"SIGKILL", {SIGKILL}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = dir.File(std::string("out-") + c.name);
    fs::create_directory(out);
    const std::string log = out + ".log";
    const std::string report = out + ".json";
    const pid_t pid = StartRunner(pictures, out, report, log, dir.File("settings"));
    ASSERT_GT(pid, 0);
    // With one output finished the next pictures are being written.
    ASSERT_TRUE(WaitForFirstOutput(out));
    for (const int signal_number : c.signals) {
      ::kill(pid, signal_number);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (c.exit_status < 0) {
      EXPECT_TRUE(WIFSIGNALED(status));
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.exit_status);
      const std::string said = "interrupted by signal " + std::to_string(c.signals.back()) + "\n";
      EXPECT_EQ(CountOf(test::ReadBytes(log), said), 1) << test::ReadBytes(log);
      EXPECT_EQ(test::RunShell("python3 " + dir.File("check.py") + " '" + report + "' '" + out + "'")
                    .output,
                "8 1 " + std::to_string(c.exit_status) + " True True\n");
    }
    int outputs = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
      const std::string name = entry.path().filename().string();
      EXPECT_NE(name[0], '.') << "a temporary file stayed: " << name;
      Bitmap picture;
      EXPECT_TRUE(LoadPicture(picture, entry.path().string(), 1)) << name;
      EXPECT_EQ(picture.width(), 1500) << name;
      ++outputs;
    }
    EXPECT_GE(outputs, 1);
    EXPECT_LT(outputs, 8);
  }
}

// A report reader that goes away stops the run as SIGPIPE would: the pictures in work are
// finished, the rest are not started.
TEST(CliInterrupt, AClosedReportPipeStopsTheRun) {
  test::ScratchFolder dir;
  fs::create_directory(dir.File("pictures"));
  for (int i = 0; i < 8; ++i)
    test::WriteTestPng(dir.File("pictures/p" + std::to_string(i) + ".png"), 1500, 1000, i);
  const test::ShellResult result = test::RunShell(
      "cd '" + dir.path().string() + "' && { " + ZELU_CLI_PATH +
      " run -q --json -c t=2,Type=3 -o out --settings settings pictures 2>log; echo $? >status; }"
      " | head -n 1 >/dev/null; cat status log; ls -A out | wc -l");
  const std::size_t newline = result.output.find('\n');
  EXPECT_EQ(result.output.substr(0, newline + 1), "141\n");
  EXPECT_NE(result.output.find("interrupted by signal 13\n"), std::string::npos) << result.output;
  EXPECT_LT(std::stoi(result.output.substr(result.output.rfind("signal 13\n") + 10)), 8);
}

// Over the file size limit a write fails for its picture alone (EFBIG): the run goes on and
// leaves no temporary file.
TEST(CliInterrupt, AFileSizeLimitFailsThePictureNotTheRun) {
  test::ScratchFolder dir;
  fs::create_directory(dir.File("pictures"));
  test::WriteTestPng(dir.File("pictures/big.png"), 400, 400, 1);    // 480 054 bytes as BMP
  test::WriteTestPng(dir.File("pictures/small.png"), 8, 8, 2);      // 246 bytes as BMP
  const test::ShellResult result = test::RunShell(
      "cd '" + dir.path().string() + "' && mkdir out && (ulimit -f 64; exec " + ZELU_CLI_PATH +
      " run -q -c t=2,Type=0 -o out --settings settings pictures 2>log); echo exit $?; "
      "grep -c 'big.png: File too large' log; ls -A out");
  EXPECT_EQ(result.output, "exit 1\n1\nsmall.bmp\n");
}

}  // namespace
}  // namespace zelu
