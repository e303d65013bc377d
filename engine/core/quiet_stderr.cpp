#include "engine/core/quiet_stderr.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <span>

#include "engine/core/file_io.h"

namespace zelu {
namespace {

thread_local int t_quiet_depth = 0;

ssize_t WriteUnlessQuiet(void*, const char* bytes, std::size_t size) {
  if (t_quiet_depth > 0) return static_cast<ssize_t>(size);
  const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes), size);
  return WriteAllTo(STDERR_FILENO, span) ? static_cast<ssize_t>(size) : -1;
}

}  // namespace

void FilterStderrByThread() {
  static std::FILE* const filtered = [] {
    cookie_io_functions_t functions{};
    functions.write = WriteUnlessQuiet;
    std::FILE* stream = fopencookie(nullptr, "w", functions);
    // Unbuffered: each write is passed on at once, by the thread that made it, in order
    // with what others write to descriptor 2 directly.
    if (stream != nullptr) std::setvbuf(stream, nullptr, _IONBF, 0);
    return stream;
  }();
  // glibc's stderr is an ordinary variable, there to be set.
  if (filtered != nullptr) stderr = filtered;
}

QuietStderr::QuietStderr() { ++t_quiet_depth; }
QuietStderr::~QuietStderr() { --t_quiet_depth; }

}  // namespace zelu
