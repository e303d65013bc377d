#include "engine/formats/raw_reader.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/error_text.h"
#include "engine/core/pixel_limit.h"
#include "engine/core/translate.h"
#include "engine/formats/raw_reader_answer.h"

extern char** environ;

namespace zelu {

namespace {

namespace fs = std::filesystem;

// Installed, the reader sits in libexec beside the programs' bin folder (the install rule
// of raw_reader/CMakeLists.txt); in a build folder, where the build put it.
const std::string& ReaderPath() {
  static const std::string path = [] {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
      const fs::path installed =
          program.parent_path().parent_path() / "libexec" / "zelu-batch" / "zelu-raw-reader";
      if (fs::exists(installed, error)) return installed.string();
    }
    return std::string(ZELU_RAW_READER_BUILD_PATH);
  }();
  return path;
}

// What the reader may write at most: the largest picture the limit allows, in 32 bits.
std::size_t LongestAnswer() {
  const PixelLimit limit = CurrentPixelLimit();
  return 64 + static_cast<std::size_t>(limit.max_pixels) * 4;
}

// Reads the reader's output to its end, or stops when it outgrows the longest answer.
bool ReadAnswer(int from, std::vector<std::uint8_t>& answer) {
  const std::size_t longest = LongestAnswer();
  std::uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (answer.size() + static_cast<std::size_t>(n) > longest) return false;
    answer.insert(answer.end(), buffer, buffer + n);
  }
}

// Runs the reader on path; its answer when it ran to a good end. The reader gets no
// terminal signals (a process group of its own: Ctrl+C stops the run, which then ends it
// by closing the pipe) and no blocked signals of the calling thread.
std::optional<std::vector<std::uint8_t>> AskReader(const char* request, const std::string& path) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  const PixelLimit limit = CurrentPixelLimit();
  std::string program = ReaderPath(), what = request, file = path,
              side = std::to_string(limit.max_side), pixels = std::to_string(limit.max_pixels);
  char* arguments[] = {program.data(), what.data(),   file.data(),
                       side.data(),    pixels.data(), nullptr};
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    throw std::runtime_error(Format(Tr("the RAW reader %s cannot be started: %s"), program.c_str(),
                                    SystemErrorText(spawned).c_str()));
  }
  std::vector<std::uint8_t> answer;
  const bool read = ReadAnswer(pipe_ends[0], answer);
  ::close(pipe_ends[0]);  // a reader still writing gets SIGPIPE
  if (!read) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return answer;
}

}  // namespace

bool LoadRawPicture(Bitmap& bitmap, const std::string& path, int /*size_mode*/) {
  bitmap.Reset(0, 0);
  const std::optional<std::vector<std::uint8_t>> answer = AskReader("picture", path);
  if (!answer) return false;
  const RawReadStatus status = ReadRawPictureAnswer(*answer, bitmap);
  if (status == RawReadStatus::kTooLarge) NotePixelLimitRefusal();
  return status == RawReadStatus::kRead;
}

bool IdentifyRaw(const std::string& path, RawIdentity& identity) {
  try {
    const std::optional<std::vector<std::uint8_t>> answer = AskReader("identity", path);
    return answer && ReadRawIdentityAnswer(*answer, identity) == RawReadStatus::kRead;
  } catch (const std::exception&) {
    return false;  // no reader: the file reads as one without camera data
  }
}

}  // namespace zelu
