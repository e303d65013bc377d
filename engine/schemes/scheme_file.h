// Scheme files: one action a line, "ticked/caption/code/command"; only the first three
// "/" separate, so the command keeps its own. Written as UTF-8 with CR LF; read as UTF-8
// or, for files of older versions, GB18030.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelu {

struct SchemeAction {
  bool ticked = false;
  std::string caption;
  std::string code;  // the operation code as decimal text
  std::string command;
  bool operator==(const SchemeAction&) const = default;
};

// The actions of the text's lines; lines without four non-empty fields are skipped.
std::vector<SchemeAction> ParseSchemeLines(std::string_view text);

// One line per action, each ended by CR LF.
std::string FormatSchemeLines(const std::vector<SchemeAction>& actions);

// The actions of a scheme file; none when it is missing or unreadable.
std::vector<SchemeAction> LoadSchemeFile(const std::string& path);

// Writes every action, ticked or not, in order. An empty list writes nothing and leaves
// an existing file as it was, and so does a file that cannot be read or decoded. False
// when the file could not be written.
bool SaveSchemeFile(const std::string& path, const std::vector<SchemeAction>& actions);

// The ticked actions' commands joined by CR LF, ready for the scheme split; nothing when
// the file is missing or cannot be read or decoded, with the reason in *error.
std::optional<std::string> ReadSchemeCommands(const std::string& path,
                                              std::string* error = nullptr);

}  // namespace zelu
