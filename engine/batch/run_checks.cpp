/*
 * Looks for reasons to refuse a run, an unregistered command code or an unusable destination, and
 * returns the first one found as a translated message.
 */
#include "engine/batch/run_checks.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/translate.h"

namespace zelu {

// lines and commands must run parallel, as lines[i] supplies the text for commands[i]; the message
// counts lines from 1.
std::optional<std::string> UnknownCodeProblem(const std::vector<std::string>& lines,
                                              const std::vector<OperationCommand>& commands,
                                              const OperationRegistry& registry) {
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const int code = commands[i].Code();
    if (registry.Find(code) != nullptr) continue;
    // A blank line is a command that does nothing.
    if (lines[i].find_first_not_of(" \t") == std::string::npos) continue;
    if (code < 0)
      return Format(Tr("command line %zu \"%s\" names no operation (no number after t=)"), i + 1,
                    lines[i].c_str());
    return Format(Tr("command line %zu \"%s\" names no operation (code %d)"), i + 1,
                  lines[i].c_str(), code);
  }
  return std::nullopt;
}

std::optional<std::string> DestinationProblem(const std::string& folder) {
  namespace fs = std::filesystem;
  const auto refused = [&folder](const std::string& reason) {
    return Format(Tr("the destination folder %s cannot be used: %s"), folder.c_str(),
                  reason.c_str());
  };
  std::error_code error;
  // This is also false when the path cannot be examined; create_directories then overwrites error
  // with its own outcome, which gives the reason shown.
  if (!fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    if (error) return refused(error.message());
  }
  // Reached for a path that existed already too, so a regular file of that name is refused here.
  if (!fs::is_directory(folder, error)) return refused(Tr("it is not a folder"));
  // Searching the folder is needed too: a file in it is opened by its path.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return refused(std::error_code(errno, std::generic_category()).message());
  return std::nullopt;
}

}  // namespace zelu
