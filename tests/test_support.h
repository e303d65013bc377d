// Helpers shared by the tests: a scratch folder removed at the end of each test, files and
// shell commands.
#pragma once

#include <filesystem>
#include <string>

namespace zelu::test {

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A shell command's exit status (-1 when it did not exit) and standard output.
struct ShellResult {
  int status = -1;
  std::string output;
};
ShellResult RunShell(const std::string& command);

// Writes bytes to a file, replacing it.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace zelu::test
