#include "operations/watermark/stamp_list.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

namespace zelu {

namespace {

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

StampList::StampList(std::string path) : file_(std::move(path), std::uint64_t{1} << 20) {}

bool StampList::Load() {
  stamps_.clear();
  const std::optional<std::string> text = file_.Read();
  if (!text) return false;
  std::istringstream lines(*text);
  std::string line;
  while (stamps_.size() < kStampListLimit && std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && FileExists(line)) stamps_.push_back(line);
  }
  return true;
}

bool StampList::Save() {
  std::string text;
  for (const std::string& stamp : stamps_) text += stamp + "\n";
  return file_.Write(text);
}

int RememberStamp(std::vector<std::string>& stamps, const std::string& path) {
  const auto found = std::find(stamps.begin(), stamps.end(), path);
  if (found != stamps.end()) return static_cast<int>(found - stamps.begin());
  stamps.insert(stamps.begin(), path);
  return 0;
}

}  // namespace zelu
