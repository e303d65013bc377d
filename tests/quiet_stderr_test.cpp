// One thread's stderr kept quiet while the others' still comes out.
#include "engine/core/quiet_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "test_support.h"

namespace zelu {
namespace {

TEST(QuietStderr, DropsOnlyTheQuietThreadsMessages) {
  test::ScratchFolder folder;
  const std::string captured = folder.File("stderr.txt");
  // Text still buffered must go out before descriptor 2 is switched, or it would land in the
  // captured file.
  std::fflush(stderr);
  // Keeps the real stderr reachable, so that it can be put back at the end.
  const int saved = ::dup(STDERR_FILENO);
  const int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(saved, 0);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::close(file);

  // Called once descriptor 2 already points at the file, so the messages let through end up there.
  FilterStderrByThread();
  std::thread quiet_thread([] {
    {
      const QuietStderr quiet;
      std::fprintf(stderr, "library trace\n");
      {
        const QuietStderr nested;
        std::fprintf(stderr, "nested trace\n");
      }
      // Ending the nested guard must not lift the outer one.
      std::fprintf(stderr, "still quiet\n");
    }
    std::fprintf(stderr, "after the quiet part\n");
  });
  // Joining here fixes the order of the two expected lines.
  quiet_thread.join();
  // While another thread is quiet, this one's messages still come out.
  std::thread other([] {
    const QuietStderr quiet;
    std::fprintf(stderr, "other trace\n");
  });
  std::fprintf(stderr, "main thread\n");
  other.join();

  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  // The four messages written under a guard are missing.
  EXPECT_EQ(test::ReadBytes(captured), "after the quiet part\nmain thread\n");
}

}  // namespace
}  // namespace zelu
