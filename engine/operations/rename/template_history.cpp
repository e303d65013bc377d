/*
 * Keeps the template list in memory and moves it to and from a text file. Load replaces the list,
 * RememberTemplate edits it, and the file does not change until Save is called.
 */
#include "operations/rename/template_history.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace zelu {

TemplateHistory::TemplateHistory(std::string path)
    : file_(std::move(path), std::uint64_t{1} << 20) {}

bool TemplateHistory::Load() {
  // Cleared before the read, so a failed load leaves an empty list rather than the previous one.
  templates_.clear();
  const std::optional<std::string> text = file_.Read();
  if (!text) return false;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find('\n', start);
    // The last line may lack its line end; start then moves past the size and the loop stops.
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    // Accepts CRLF line ends; a line holding only the carriage return becomes empty and is
    // dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) templates_.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

bool TemplateHistory::Save() {
  std::string text;
  for (const std::string& line : templates_) text += line + "\n";
  return file_.Write(text);
}

void RememberTemplate(std::vector<std::string>& history, std::string_view template_text) {
  if (template_text.empty()) return;
  // A template already held keeps its place instead of moving to the top.
  if (std::find(history.begin(), history.end(), template_text) == history.end())
    history.insert(history.begin(), std::string(template_text));
  // New entries go in front, so the cut removes the oldest at the end: a 31st template pushes out
  // the last one.
  if (history.size() > kTemplateHistoryLimit) history.resize(kTemplateHistoryLimit);
}

}  // namespace zelu
