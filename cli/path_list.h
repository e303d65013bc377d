// The paths of a list file (--files-from), as a pipeline hands them to the runner.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelu::cli {

// The paths in file ("-": standard input), split at separator ('\n' or '\0'); empty
// items are skipped and, for lines, a trailing "\r" is dropped. Nothing when the file
// cannot be read, with the reason.
std::optional<std::vector<std::string>> ReadPathList(const std::string& file, char separator,
                                                     std::string& reason);

}  // namespace zelu::cli
