#include "operations/schemes/scheme_file.h"

#include <cstdint>
#include <vector>

#include "core/file_io.h"
#include "core/text_encoding.h"
#include "core/text_util.h"

namespace zelu {

std::vector<SchemeAction> ParseSchemeLines(std::string_view text) {
  std::vector<SchemeAction> actions;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimBlanks(text.substr(start, end - start));
    start = end + 1;
    std::string_view fields[4];
    std::string_view rest = line;
    bool complete = true;
    for (int f = 0; f < 3; ++f) {
      const std::size_t slash = rest.find('/');
      if (slash == std::string_view::npos) {
        complete = false;
        break;
      }
      fields[f] = rest.substr(0, slash);
      rest.remove_prefix(slash + 1);
    }
    fields[3] = rest;
    if (!complete || fields[0].empty() || fields[1].empty() || fields[2].empty() ||
        fields[3].empty())
      continue;
    actions.push_back(SchemeAction{fields[0] == "1", std::string(fields[1]),
                                   std::string(fields[2]), std::string(fields[3])});
  }
  return actions;
}

std::optional<std::string> ReadSchemeCommands(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return std::nullopt;
  const std::string text =
      DecodeSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::string commands;
  for (const SchemeAction& action : ParseSchemeLines(text)) {
    if (!action.ticked) continue;
    if (!commands.empty()) commands += "\r\n";
    commands += action.command;
  }
  return commands;
}

}  // namespace zelu
