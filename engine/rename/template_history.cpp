/*
 * Inserts an unseen template in front, so a list already holding 30 lines loses its last; a known
 * template keeps its place.
 */
#include "engine/rename/template_history.h"

#include <algorithm>

namespace zelu {

void RememberTemplate(std::vector<std::string>& history, std::string_view template_text) {
  if (template_text.empty()) return;
  if (std::find(history.begin(), history.end(), template_text) == history.end())
    history.insert(history.begin(), std::string(template_text));
  if (history.size() > kTemplateHistoryLimit) history.resize(kTemplateHistoryLimit);
}

}  // namespace zelu
