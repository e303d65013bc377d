// The memory a run takes follows the picture, not the file's size or the size the file
// states: each hostile file goes through the runner in a child process, whose peak
// resident size is read back. Under AddressSanitizer the peak includes the shadow memory
// (an eighth more) and the allocator's quarantine, well below the bound still.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>

#include "fixtures/image_writers.h"
#include "hostile_pictures.h"

namespace zelu {
namespace {

namespace fx = fixtures;

// What a 4 GB machine would get by default: a quarter of its memory.
constexpr char kBudgetMB[] = "1024";
constexpr long kPeakBoundMB = 600;

struct ChildRun {
  int status = -1;
  std::string json;
  long peak_mb = 0;
};

// The runner shrinking the picture to a long side of 800 into out, its JSON report read.
ChildRun RunLongSide800(const std::string& picture, const test::ScratchFolder& dir) {
  std::array<int, 2> report{};
  if (::pipe(report.data()) != 0) return {};
  const std::string out = dir.File("out");
  const std::string settings = dir.File("settings");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(report[1], STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(report[0]);
    const char* argv[] = {ZELU_CLI_PATH,
                          "run",
                          "-q",
                          "--json",
                          "-j",
                          "1",
                          "--max-memory",
                          kBudgetMB,
                          "-c",
                          "t=1,Size=0,px=800/0",
                          "-o",
                          out.c_str(),
                          "--settings",
                          settings.c_str(),
                          picture.c_str(),
                          nullptr};
    ::execv(argv[0], const_cast<char* const*>(argv));
    ::_exit(127);
  }
  ::close(report[1]);
  ChildRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) run.json.append(buffer, n);
  ::close(report[0]);
  struct rusage usage {};
  int status = 0;
  if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  run.peak_mb = usage.ru_maxrss / 1024;  // ru_maxrss is in KB
  return run;
}

test::Bytes Rgb(int width, int height) {
  return fx::BlockSamples(width, height, [](int bx, int by) {
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(40 * bx),
                                       static_cast<std::uint8_t>(30 * by), 150};
  });
}

TEST(MemoryPeak, HostileFilesStayFarBelowWhatTheyState) {
  // The progressive JPEG's need at the 1/8 scale the job reads 39000 x 25000 at (4:2:0):
  // coefficients (4875 x 3125 + 2 x 2438 x 1563 blocks) x 128 bytes = 2 925 512 064,
  // output 4875 x 3125 x 3 in rows of 14 628 bytes = 45 712 500; 2833.6 MB in all.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> write;
    int status;
    const char* outcome;
    const char* reason;  // null: none
  } const cases[] = {
      {"animation.webp",
       [](const std::string& path) { fx::WriteFile(path, test::AnimationOnCanvas(16383, 16383)); },
       0, "saved", nullptr},
      {"grid.avif",
       [](const std::string& path) {
         fx::WriteFile(path, test::AvifGrid({.rows = 15,
                                             .columns = 15,
                                             .tile_width = 2184,
                                             .tile_height = 2184,
                                             .output_width = 15 * 2184,
                                             .output_height = 15 * 2184,
                                             .stated_width = 2184,
                                             .stated_height = 2184}));
       },
       1, "failed", "larger than the pixel limit"},
      {"padded.jpg",
       [](const std::string& path) {
         fx::WriteFile(path, fx::WriteJpeg(640, 480, 3, Rgb(640, 480)));
         ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);  // a sparse gigabyte
       },
       0, "saved", nullptr},
      {"progressive.jpg",
       [](const std::string& path) {
         fx::WriteFile(
             path, test::RestatedJpeg(fx::WriteJpeg(16, 16, 3, Rgb(16, 16), {.progressive = true}),
                                      39000, 25000));
       },
       1, "failed", "needs about 2834 MB, more than the limit of 1024 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder dir;
    const std::string picture = dir.File(c.name);
    c.write(picture);
    const ChildRun run = RunLongSide800(picture, dir);
    EXPECT_EQ(run.status, c.status) << run.json;
    EXPECT_NE(run.json.find(std::string("\"outcome\": \"") + c.outcome + '"'), std::string::npos)
        << run.json;
    if (c.reason != nullptr) EXPECT_NE(run.json.find(c.reason), std::string::npos) << run.json;
    EXPECT_LT(run.peak_mb, kPeakBoundMB);
  }
}

}  // namespace
}  // namespace zelu
