/*
 * Maps the rename options to the keys of one INI section and back. Reader and writer spell the
 * same fourteen keys separately, so a change to one has to be mirrored in the other. Numbers are
 * forced into range only on reading; the writer stores whatever the struct holds.
 */
#include "operations/rename/rename_settings.h"

#include <algorithm>

namespace zelu {
namespace {

constexpr std::string_view kSection = "BatRename";

// A stored number beyond the limits moves to the nearer limit, not to the fallback: ModeIdx2=50
// reads as 10, not 4.
int ReadClamped(const IniFile& ini, std::string_view key, int fallback, int low, int high) {
  return std::clamp(ini.ReadInteger(kSection, key, fallback), low, high);
}

}  // namespace

RenameSettings ReadRenameSettings(const IniFile& ini) {
  RenameSettings s;
  // Only a stored 1 turns the custom scheme on; any other number reads as off. DateF follows the
  // same rule.
  s.custom_scheme = ini.ReadInteger(kSection, "ProjMode", 0) == 1;
  // Clamping before the cast keeps a hand-edited number from reaching the enum as anything outside
  // 0 to 3.
  s.mode = static_cast<RenameMode>(ReadClamped(ini, "Mode", 0, 0, 3));
  s.text_before = ini.ReadString(kSection, "AddText1", "");
  s.text_after = ini.ReadString(kSection, "AddText2", "");
  s.date_only = ini.ReadInteger(kSection, "DateF", 0) == 1;
  s.date_source = static_cast<RenameDateSource>(ReadClamped(ini, "DateType", 0, 0, 2));
  // A start number may be 0, but a digit count is at least 1, here and in the custom and separator
  // fields.
  s.simple_start = ReadClamped(ini, "ModeIdx1", 1, 0, 999);
  s.simple_digits = ReadClamped(ini, "ModeIdx2", 4, 1, 10);
  s.find_text = ini.ReadString(kSection, "Replace1", "");
  s.replace_text = ini.ReadString(kSection, "Replace2", "");
  s.custom_start = ReadClamped(ini, "NumBegin", 1, 0, 999);
  s.custom_digits = ReadClamped(ini, "NumLength", 4, 1, 10);
  s.separator = ini.ReadString(kSection, "ReDiv", "_");
  s.separator_digits = ReadClamped(ini, "ReDivLen", 4, 1, 10);
  return s;
}

void WriteRenameSettings(IniFile& ini, const RenameSettings& s) {
  ini.WriteInteger(kSection, "ProjMode", s.custom_scheme ? 1 : 0);
  ini.WriteInteger(kSection, "Mode", static_cast<int>(s.mode));
  ini.WriteString(kSection, "AddText1", s.text_before);
  ini.WriteString(kSection, "AddText2", s.text_after);
  // Written as 1 or 0 because the reader tests for exactly 1.
  ini.WriteInteger(kSection, "DateF", s.date_only ? 1 : 0);
  ini.WriteInteger(kSection, "DateType", static_cast<int>(s.date_source));
  ini.WriteInteger(kSection, "ModeIdx1", s.simple_start);
  ini.WriteInteger(kSection, "ModeIdx2", s.simple_digits);
  ini.WriteString(kSection, "Replace1", s.find_text);
  ini.WriteString(kSection, "Replace2", s.replace_text);
  ini.WriteInteger(kSection, "NumBegin", s.custom_start);
  ini.WriteInteger(kSection, "NumLength", s.custom_digits);
  ini.WriteString(kSection, "ReDiv", s.separator);
  ini.WriteInteger(kSection, "ReDivLen", s.separator_digits);
}

}  // namespace zelu
