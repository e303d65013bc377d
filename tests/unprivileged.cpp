/*
 * Runs a function in a forked child and carries its string back through a pipe. The child gives up
 * root if it has it, writes the answer and reports by exit code. The parent reads the pipe to its
 * end and only then waits for the child, because an answer larger than the pipe holds would block
 * the child until someone reads it.
 */
#include "unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace zelu::test {

namespace {

constexpr int kCannotDrop = 77;

[[noreturn]] void RunChild(const std::function<std::string()>& body, int answer_fd) {
  // Groups go before the user id: once that is dropped, the process may no longer change them.
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
                           ::setuid(kUnprivilegedId) != 0 || ::geteuid() == 0))
    ::_exit(kCannotDrop);
  const std::string answer = body();
  const bool written =
      ::write(answer_fd, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
  // Not exit(): the test framework and the leak check must not run again in the child.
  ::_exit(written ? 0 : 1);
}

}  // namespace

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    RunChild(body, fds[1]);
  }
  ::close(fds[1]);
  std::string answer;
  char buffer[512];
  // Ends when no write end is left open, hence the parent's own close above.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "no child process";
  if (!WIFEXITED(status)) return "the child process died";
  if (WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
  return WEXITSTATUS(status) == 0 ? answer : "the child process failed";
}

}  // namespace zelu::test
