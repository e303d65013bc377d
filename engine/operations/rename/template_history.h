// The rename template history "brTemplate.qpt": one template per line, most recent first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelu {

inline constexpr std::size_t kTemplateHistoryLimit = 30;

// Lines of the file (UTF-8, or GB18030 from older versions); empty lines are skipped and a
// missing file gives none.
std::vector<std::string> LoadTemplateHistory(const std::string& path);
// Written as UTF-8 through a temporary file.
bool SaveTemplateHistory(const std::string& path, const std::vector<std::string>& history);

// Puts the template at the top unless the history already holds it, then keeps at most
// kTemplateHistoryLimit lines.
void RememberTemplate(std::vector<std::string>& history, std::string_view template_text);

}  // namespace zelu
