// Scheme files: one action a line, "ticked/caption/code/command"; only the first three
// "/" separate, so the command keeps its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelu {

struct SchemeAction {
  bool ticked = false;
  std::string caption;
  std::string code;
  std::string command;
};

// The actions of the text's lines; lines without four non-empty fields are skipped.
std::vector<SchemeAction> ParseSchemeLines(std::string_view text);

// The ticked actions' commands joined by CR LF, ready for the scheme split; nothing when
// the file cannot be read. The file may be UTF-8 or GB18030.
std::optional<std::string> ReadSchemeCommands(const std::string& path);

}  // namespace zelu
