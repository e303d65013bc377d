// The runner stopped by signals: only finished outputs stay, "interrupted" is said once
// and the exit status names the signal.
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

// Starts the runner on the pictures, its standard error into log.
pid_t StartRunner(const std::string& pictures, const std::string& out, const std::string& log,
                  const std::string& settings) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen(log.c_str(), "w", stderr);
    const std::vector<std::string> arguments = {
        ZELU_CLI_PATH, "run", "-q", "-j", "2", "-c", "t=2,Type=3", "-o", out, "--settings",
        settings, pictures};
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

TEST(CliInterrupt, SignalsLeaveOnlyFinishedOutputs) {
  test::ScratchFolder dir;
  const std::string pictures = dir.File("pictures");
  fs::create_directory(pictures);
  for (int i = 0; i < 8; ++i)
    test::WriteTestPng(pictures + "/p" + std::to_string(i) + ".png", 1500, 1000, i);
  struct Case {
    const char* name;
    std::vector<int> signals;
    int exit_status;  // -1: killed
  } const cases[] = {
      {"SIGTERM", {SIGTERM}, 143},
      {"SIGHUP", {SIGHUP}, 129},
      {"two Ctrl-C", {SIGINT, SIGINT}, 130},
      {"one Ctrl-C", {SIGINT}, 130},  // stops after the pictures in work
      {"SIGKILL", {SIGKILL}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = dir.File(std::string("out-") + c.name);
    fs::create_directory(out);
    const std::string log = out + ".log";
    const pid_t pid = StartRunner(pictures, out, log, dir.File("settings"));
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
      EXPECT_EQ(CountOf(test::ReadBytes(log), "interrupted\n"), 1) << test::ReadBytes(log);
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

}  // namespace
}  // namespace zelu
