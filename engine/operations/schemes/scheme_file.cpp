/*
 * Converts scheme files to lists of actions and back. Both loading functions decode the whole file
 * first and then pass the text to ParseSchemeLines; one returns every complete action, the other
 * only the commands of the ticked ones. Saving formats the list and replaces the file in one
 * atomic write.
 */
#include "operations/schemes/scheme_file.h"

#include <cstdint>
#include <span>
#include <vector>

#include "core/file_io.h"
#include "core/text_encoding.h"
#include "core/text_util.h"

namespace zelu {

namespace {

std::optional<std::string> ReadSchemeText(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return std::nullopt;
  return DecodeSettingsText(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<SchemeAction> ParseSchemeLines(std::string_view text) {
  std::vector<SchemeAction> actions;
  std::size_t start = 0;
  // A start equal to the size still gives one empty last line, which is skipped; start then
  // becomes size + 1 and ends the loop.
  while (start <= text.size()) {
    // CR and LF each end a line, so a CR LF pair adds an empty line that the field check drops.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimBlanks(text.substr(start, end - start));
    start = end + 1;
    std::string_view fields[4];
    std::string_view rest = line;
    bool complete = true;
    // "1/Small/7/t=7,a/b" gives "1", "Small" and "7"; the rest, "t=7,a/b", stays whole as the
    // command.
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
    actions.push_back(SchemeAction{fields[0] == "1", std::string(fields[1]), std::string(fields[2]),
                                   std::string(fields[3])});
  }
  return actions;
}

std::string FormatSchemeLines(const std::vector<SchemeAction>& actions) {
  std::string text;
  for (const SchemeAction& action : actions) {
    text += action.ticked ? "1/" : "0/";
    // Nothing is escaped here, so caption and code must be free of "/" to read back as the same
    // fields.
    text += action.caption + "/" + action.code + "/" + action.command + "\r\n";
  }
  return text;
}

std::vector<SchemeAction> LoadSchemeFile(const std::string& path) {
  const std::optional<std::string> text = ReadSchemeText(path);
  return text ? ParseSchemeLines(*text) : std::vector<SchemeAction>{};
}

bool SaveSchemeFile(const std::string& path, const std::vector<SchemeAction>& actions) {
  // An empty list counts as success and leaves an existing file untouched.
  if (actions.empty()) return true;
  const std::string text = FormatSchemeLines(actions);
  return WriteFileAtomically(
      path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> ReadSchemeCommands(const std::string& path) {
  const std::optional<std::string> text = ReadSchemeText(path);
  if (!text) return std::nullopt;
  std::string commands;
  for (const SchemeAction& action : ParseSchemeLines(*text)) {
    if (!action.ticked) continue;
    if (!commands.empty()) commands += "\r\n";
    commands += TrimBlanks(action.command);
  }
  // Empty, but not nullopt, when the file was read and no action is ticked.
  return commands;
}

}  // namespace zelu
