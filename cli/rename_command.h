// zelu-batch rename: rename files by the simple scheme or a custom template, preview with
// --dry-run, or undo the last run with --undo.
#pragma once

#include <string>
#include <vector>

namespace zelu::cli {

// Arguments after "rename"; returns the exit status.
int RenameCommand(const std::vector<std::string>& arguments);

}  // namespace zelu::cli
