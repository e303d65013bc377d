/*
 * Converts between scheme text and action records, with SettingsTextFile doing the file access and
 * decoding. Loading for the dialog keeps unticked actions and turns a failed read into an empty
 * list, while reading for a run keeps only ticked commands and reports the failure.
 */
#include "engine/schemes/scheme_file.h"

#include <cerrno>
#include <cstring>

#include "engine/core/settings_text_file.h"
#include "engine/core/text_util.h"

namespace zelu {

namespace {

// The decoded text; nothing, with the reason, when the file is missing or cannot be read
// or decoded.
std::optional<std::string> ReadSchemeText(const std::string& path, std::string& error) {
  SettingsTextFile file(path);
  std::optional<std::string> text = file.Read();
  // Checked first, so that a missing file gets the system's own wording as its reason.
  if (file.missing()) {
    error = std::strerror(ENOENT);
    return std::nullopt;
  }
  error = file.error();
  return text;
}

}  // namespace

std::vector<SchemeAction> ParseSchemeLines(std::string_view text) {
  std::vector<SchemeAction> actions;
  std::size_t start = 0;
  // At the end of the text, end becomes text.size() and start passes it, which ends the loop. CR
  // and LF each end a line, so CR LF yields an extra empty line, dropped below for lack of fields.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimBlanks(text.substr(start, end - start));
    start = end + 1;
    std::string_view fields[4];
    std::string_view rest = line;
    bool complete = true;
    // Cuts off three fields and leaves the rest whole: "1/Crop/12/a/b" gives "1", "Crop", "12" and
    // the command "a/b".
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
    // Only an exact "1" counts as ticked; another non-empty mark keeps the action but unticked.
    actions.push_back(SchemeAction{fields[0] == "1", std::string(fields[1]), std::string(fields[2]),
                                   std::string(fields[3])});
  }
  return actions;
}

std::string FormatSchemeLines(const std::vector<SchemeAction>& actions) {
  std::string text;
  for (const SchemeAction& action : actions) {
    text += action.ticked ? "1/" : "0/";
    text += action.caption + "/" + action.code + "/" + action.command + "\r\n";
  }
  return text;
}

std::vector<SchemeAction> LoadSchemeFile(const std::string& path) {
  const std::optional<std::string> text = SettingsTextFile(path).Read();
  return text ? ParseSchemeLines(*text) : std::vector<SchemeAction>{};
}

bool SaveSchemeFile(const std::string& path, const std::vector<SchemeAction>& actions) {
  // Success is reported although nothing is written.
  if (actions.empty()) return true;
  return SettingsTextFile(path).Write(FormatSchemeLines(actions));
}

std::optional<std::string> ReadSchemeCommands(const std::string& path, std::string* error) {
  std::string reason;
  const std::optional<std::string> text = ReadSchemeText(path, reason);
  if (error) *error = reason;
  if (!text) return std::nullopt;
  // A readable file without ticked actions gives an empty text, which differs from the nullopt of
  // a failed read.
  std::string commands;
  for (const SchemeAction& action : ParseSchemeLines(*text)) {
    if (!action.ticked) continue;
    // The line end goes in front of each later command, so none trails the last one.
    if (!commands.empty()) commands += "\r\n";
    commands += TrimBlanks(action.command);
  }
  return commands;
}

}  // namespace zelu
