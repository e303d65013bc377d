// The rename template history "brTemplate.qpt": one template per line, most recent first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings_text_file.h"

namespace zelu {

inline constexpr std::size_t kTemplateHistoryLimit = 30;

class TemplateHistory {
 public:
  explicit TemplateHistory(std::string path);

  // The lines of the file (UTF-8, or GB18030 from older versions); empty lines are
  // skipped and a missing file gives none. False when the file exists but cannot be read
  // or decoded: error() says why, and Save() refuses to write over it.
  bool Load();
  // Written as UTF-8 through a temporary file; false with error() set on failure.
  bool Save();

  std::vector<std::string>& templates() { return templates_; }
  const std::vector<std::string>& templates() const { return templates_; }
  const std::string& path() const { return file_.path(); }
  const std::string& error() const { return file_.error(); }

 private:
  SettingsTextFile file_;
  std::vector<std::string> templates_;
};

// Puts the template at the top unless the history already holds it, then keeps at most
// kTemplateHistoryLimit lines.
void RememberTemplate(std::vector<std::string>& history, std::string_view template_text);

}  // namespace zelu
