/*
 * Tries the kernel's atomic rename first and falls back to link, which also fails on a taken name.
 */
#include "engine/core/no_replace_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace zelu {

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  if (::unlink(from.c_str()) == 0) return true;
  // Saved because the clean-up unlink may overwrite errno.
  const int unlink_error = errno;
  ::unlink(to.c_str());
  errno = unlink_error;
  return false;
}

}  // namespace zelu
