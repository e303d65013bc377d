// A rename that never replaces an existing file, also when another program creates the
// target between a check and the rename.
#pragma once

#include <string>

namespace zelu {

// renameat2 with RENAME_NOREPLACE; where the file system lacks it, a hard link under the
// new name and the removal of the old one. False (errno set, EEXIST for a taken name) on
// failure, with the file left under its old name.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace zelu
