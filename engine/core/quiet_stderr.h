// Keeps one thread's stdio messages off standard error. Some libraries print to stderr
// with no way to turn it off (Debian's libjxl traces each failure of a damaged file
// there); file descriptor 2 cannot be silenced for one thread without silencing every
// other thread's messages too, so stdio's stderr is swapped for a stream that knows which
// thread writes.
#pragma once

namespace zelu {

// Puts a stream in place of stdio's stderr that passes each write straight on to file
// descriptor 2, but drops what a thread holding a QuietStderr writes. Call once at
// start-up, before other threads run; without it a QuietStderr keeps nothing quiet.
void FilterStderrByThread();

// While it lives, what this thread prints through stdio's stderr is dropped.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
};

}  // namespace zelu
