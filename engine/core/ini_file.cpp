/*
 * Holds an INI file in memory as a preamble and an ordered list of sections, each a list of lines.
 * Load and Parse both pass decoded text to Fill, which sorts it into these lists; the read and
 * write methods work on the lists alone, and Save hands the text built by ToText to the settings
 * file. A line with an empty key is a comment, blank or other line kept as it stood, so code that
 * matches keys has to skip it.
 */
#include "engine/core/ini_file.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/text_encoding.h"
#include "engine/core/text_util.h"

namespace zelu {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

IniFile::IniFile(std::string path) : file_(std::move(path)) {}

bool IniFile::Load() { return Fill(file_.Read()); }

bool IniFile::Parse(std::string_view bytes) { return Fill(DecodeSettingsText(bytes)); }

// The old content goes first, so a failed decode leaves nothing behind. The views below point into
// the decoded text, and what is kept is copied into strings.
bool IniFile::Fill(const std::optional<std::string>& decoded) {
  preamble_.clear();
  sections_.clear();
  if (!decoded) return false;
  const std::string_view text = *decoded;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    // ToText ends lines with a line feed only, so a carriage return kept here would end up in the
    // rewritten file.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    start = end + 1;

    const std::string_view line = Trim(raw);
    // Chosen anew for each line, because adding a section can move the others and leave an older
    // reference dangling.
    std::vector<Line>& target = sections_.empty() ? preamble_ : sections_.back().lines;
    if (line.size() >= 2 && line.front() == '[' && line.find(']') != std::string_view::npos) {
      // The name runs to the first "]": in "[ Main ]" that bracket is at 7, so six characters are
      // taken and trimmed to "Main".
      sections_.push_back(Section{std::string(Trim(line.substr(1, line.find(']') - 1))), {}});
      continue;
    }
    const std::size_t eq = line.find('=');
    // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". A line such as "=5"
    // is kept verbatim, since an empty key marks lines that are not pairs.
    if (eq != std::string_view::npos && line.front() != ';' && line.front() != '#' &&
        !Trim(line.substr(0, eq)).empty()) {
      target.push_back(
          Line{std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))});
    } else {
      target.push_back(Line{{}, std::string(raw)});
    }
  }
  return true;
}

std::string IniFile::ToText() const {
  std::string out;
  auto write_lines = [&out](const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      // Pairs were trimmed when read, so "a = 1" is written back as "a=1", while other lines keep
      // their spacing.
      out += line.key.empty() ? line.text : line.key + "=" + line.text;
      out += '\n';
    }
  };
  write_lines(preamble_);
  for (const Section& section : sections_) {
    out += "[" + section.name + "]\n";
    write_lines(section.lines);
  }
  return out;
}

bool IniFile::Save() { return file_.Write(ToText()); }

// With repeated names the first section wins, for reading and writing alike. The pointer holds
// only until a section is added or erased.
IniFile::Section* IniFile::FindSection(std::string_view name) {
  for (Section& section : sections_)
    if (EqualsIgnoringCase(section.name, name)) return &section;
  return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  // The cast only shares the loop above, which changes nothing.
  return const_cast<IniFile*>(this)->FindSection(name);
}

const IniFile::Line* IniFile::FindKey(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return nullptr;
  for (const Line& line : found->lines)
    if (!line.key.empty() && EqualsIgnoringCase(line.key, key)) return &line;
  return nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const Line* line = FindKey(section, key);
  return line ? line->text : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const Line* line = FindKey(section, key);
  if (line == nullptr) return fallback;
  // Trimmed again because WriteString stores its value as given, unlike Fill.
  const std::optional<long long> value = ParseInteger(Trim(line->text));
  // Hexadecimal text may spell a full 32-bit pattern (colours are stored that way).
  if (!value || *value < -0x80000000LL || *value > 0xFFFFFFFFLL) return fallback;
  // Going through 32 unsigned bits folds the upper half onto negative numbers: 4294967295 becomes
  // -1, and -1 stays -1.
  return static_cast<int>(static_cast<std::uint32_t>(*value));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  return FindKey(section, key) != nullptr;
}

bool IniFile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = FindSection(section))
    for (const Line& line : found->lines)
      if (!line.key.empty()) names.push_back(line.key);
  return names;
}

// Changes memory only; the file follows at Save. An existing key keeps its spelling and place and
// gets the new value, while a missing section is added at the end.
void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section* found = FindSection(section);
  if (found == nullptr) {
    sections_.push_back(Section{std::string(section), {}});
    found = &sections_.back();
  }
  for (Line& line : found->lines) {
    if (!line.key.empty() && EqualsIgnoringCase(line.key, key)) {
      line.text = std::string(value);
      return;
    }
  }
  // New keys go after the last key, before trailing blank lines that separate sections.
  auto insert_at = found->lines.end();
  // Steps back over blank lines only. After "a=1", ";note" and a blank line, a new key lands
  // between the note and the blank line.
  while (insert_at != found->lines.begin() && std::prev(insert_at)->key.empty() &&
         Trim(std::prev(insert_at)->text).empty())
    --insert_at;
  found->lines.insert(insert_at, Line{std::string(key), std::string(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section) {
  // Removes every section of that name, along with the comments in it.
  std::erase_if(sections_, [&](const Section& s) { return EqualsIgnoringCase(s.name, section); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (Section* found = FindSection(section))
    std::erase_if(found->lines, [&](const Line& line) {
      // Every duplicate of the key in the section goes. The test for an empty key keeps comments
      // and blank lines even when the key asked for is empty.
      return !line.key.empty() && EqualsIgnoringCase(line.key, key);
    });
}

}  // namespace zelu
