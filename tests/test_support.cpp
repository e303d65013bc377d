/*
 * Gives the tests a temporary folder that is removed together with its object, a way to run shell
 * commands, and byte-exact reading and writing of files. It also sets the locale variables during
 * static initialisation, before main runs.
 */
#include "test_support.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelu::test {

namespace {

// The runner's messages follow the locale: the tests check them in English unless they
// give it another locale.
const bool g_english_messages = [] {
  ::setenv("LANG", "C.UTF-8", 1);
  // These variables take precedence over LANG for messages, so the value set above would have no
  // effect while one of them remained.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
  return true;
}();

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelu-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
  // the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  // Read-only folders made by a test must not keep their contents.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, error))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
  // With an error code, a failed removal is not thrown; an exception leaving a destructor would
  // end the test program.
  std::filesystem::remove_all(path_, error);
}

ShellResult RunShell(const std::string& command) {
  ShellResult result;
  // Only standard output arrives through the pipe; a command has to redirect its error output to
  // have it captured.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
  const int status = ::pclose(pipe);
  // A shell that ended by a signal has no exit code and is reported as -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zelu::test
