/*
 * Loading filters the stored paths in place, and a picked stamp is searched for by exact text
 * before it goes in front.
 */
#include "engine/operations/watermark/stamp_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zelu {

bool LoadStampList(LineListFile& list) {
  if (!list.Load()) return false;
  std::vector<std::string>& stamps = list.lines();
  std::erase_if(stamps, [](const std::string& path) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    return !std::filesystem::is_regular_file(path, error);
  });
  // Cut after the filter, so that vanished files do not use up places.
  if (stamps.size() > kStampListLimit) stamps.resize(kStampListLimit);
  return true;
}

int RememberStamp(std::vector<std::string>& stamps, const std::string& path) {
  const auto found = std::find(stamps.begin(), stamps.end(), path);
  if (found != stamps.end()) return static_cast<int>(found - stamps.begin());
  stamps.insert(stamps.begin(), path);
  return 0;
}

}  // namespace zelu
