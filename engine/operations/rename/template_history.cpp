#include "operations/rename/template_history.h"

#include <algorithm>
#include <cstdint>

#include "core/file_io.h"
#include "core/text_encoding.h"

namespace zelu {

std::vector<std::string> LoadTemplateHistory(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> history;
  if (!ReadWholeFile(path, bytes, std::uint64_t{1} << 20)) return history;
  const std::string text = DecodeSettingsText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) history.push_back(std::move(line));
    start = end + 1;
  }
  return history;
}

bool SaveTemplateHistory(const std::string& path, const std::vector<std::string>& history) {
  std::string text;
  for (const std::string& line : history) text += line + "\n";
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void RememberTemplate(std::vector<std::string>& history, std::string_view template_text) {
  if (template_text.empty()) return;
  if (std::find(history.begin(), history.end(), template_text) == history.end())
    history.insert(history.begin(), std::string(template_text));
  if (history.size() > kTemplateHistoryLimit) history.resize(kTemplateHistoryLimit);
}

}  // namespace zelu
