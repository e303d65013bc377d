// INI files with the semantics of the original platform: section and key names ignore
// letter case, values are kept as stored, unknown sections and keys survive a rewrite in
// their order. Read as UTF-8 or GB18030, written as UTF-8 atomically; a file that could
// not be read is never written over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/settings_text_file.h"

namespace zelu {

class IniFile {
 public:
  explicit IniFile(std::string path = {});

  // Reads the file; a missing file gives an empty one (every read then yields its
  // default). False when the file exists but cannot be read or decoded: the IniFile is
  // empty, error() says why, and Save() refuses to write over the file.
  bool Load();
  // Parses text already in memory (raw bytes in either encoding); false, leaving the
  // IniFile empty, when the bytes are neither.
  bool Parse(std::string_view bytes);
  // Writes the whole file through a temporary file; false with error() set on failure.
  bool Save();
  std::string ToText() const;

  const std::string& path() const { return file_.path(); }
  // Why the last Load() or Save() failed.
  const std::string& error() const { return file_.error(); }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // Decimal (or "$"/"0x" hexadecimal) integers; the default on missing or bad text.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  // "0" is false, any other number true; the default on missing or bad text.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
  bool HasKey(std::string_view section, std::string_view key) const;
  bool HasSection(std::string_view section) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);
  void EraseSection(std::string_view section);
  void DeleteKey(std::string_view section, std::string_view key);

 private:
  // A line of the file: a key/value pair, or anything else kept verbatim.
  struct Line {
    std::string key;   // empty for comments and other lines
    std::string text;  // the value, or the whole line
  };
  struct Section {
    std::string name;
    std::vector<Line> lines;
  };

  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;
  const Line* FindKey(std::string_view section, std::string_view key) const;
  // Replaces the content with that of the decoded text; empty and false when there is none.
  bool Fill(const std::optional<std::string>& decoded);

  SettingsTextFile file_;
  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};

}  // namespace zelu
