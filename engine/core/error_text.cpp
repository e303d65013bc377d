/*
 * Turns an errno value into words for the user: the errors listed get a short phrase passed
 * through Tr, and any other value falls to the default branch, which returns the text of
 * strerror_r without going through Tr.
 */
#include "engine/core/error_text.h"

#include <cerrno>
#include <cstring>

#include "engine/core/translate.h"

namespace zelu {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOSPC:
      return Tr("disk full");
    case EDQUOT:
      return Tr("disk quota exceeded");
    case ENAMETOOLONG:
      return Tr("name too long");
    case EACCES:
    case EPERM:
      return Tr("permission denied");
    case EROFS:
      return Tr("read-only file system");
    case ENOENT:
      return Tr("no such file or folder");
    case EIO:
      return Tr("input/output error");
    case EISDIR:
      return Tr("a folder of that name is in the way");
    default: {
      char buffer[256];
      // The GNU strerror_r returns the text, which may not be in buffer.
      return ::strerror_r(error, buffer, sizeof buffer);
    }
  }
}

}  // namespace zelu
