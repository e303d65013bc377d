// The rename template history "brTemplate.qpt": one template per line, most recent first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/line_list_file.h"

namespace zelu {

inline constexpr std::size_t kTemplateHistoryLimit = 30;

using TemplateHistory = LineListFile;

// Puts the template at the top unless the history already holds it, then keeps at most
// kTemplateHistoryLimit lines.
void RememberTemplate(std::vector<std::string>& history, std::string_view template_text);

}  // namespace zelu
