/*
 * Condenses one stat call into a comparable identity; a failed call leaves size at -1, which
 * PictureRun tests for.
 */
#include "engine/batch/picture_draft.h"

#include <sys/stat.h>

namespace zelu {

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

}  // namespace zelu
