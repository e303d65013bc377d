/*
 * Keeps a list of entries in memory: Load replaces it with the non-empty lines of the file,
 * callers change it through lines(), and Save writes each entry followed by a line feed.
 */
#include "engine/core/line_list_file.h"

#include <cstdint>
#include <optional>

namespace zelu {

namespace {

// Lists are a few dozen lines; a larger file is not one of them.
constexpr std::uint64_t kMaxListBytes = std::uint64_t{1} << 20;

}  // namespace

LineListFile::LineListFile(std::string path) : file_(std::move(path), kMaxListBytes) {}

bool LineListFile::Load() {
  // Cleared before reading, so a failed read leaves no old entries.
  lines_.clear();
  const std::optional<std::string> text = file_.Read();
  if (!text) return false;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    // A last line without a line feed still counts.
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines_.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool LineListFile::Save() {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return file_.Write(text);
}

}  // namespace zelu
