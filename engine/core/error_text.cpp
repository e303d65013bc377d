#include "core/error_text.h"

#include <cerrno>
#include <cstring>

namespace zelu {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOSPC:
      return "disk full";
    case EDQUOT:
      return "disk quota exceeded";
    case ENAMETOOLONG:
      return "name too long";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only file system";
    case ENOENT:
      return "no such file or folder";
    case EIO:
      return "input/output error";
    case EISDIR:
      return "a folder of that name is in the way";
    default: {
      char buffer[256];
      // The GNU strerror_r returns the text, which may not be in buffer.
      return ::strerror_r(error, buffer, sizeof buffer);
    }
  }
}

}  // namespace zelu
