#include "engine/rename/rename_settings.h"

#include <algorithm>

#include "engine/rename/rename_dialog_rules.h"

namespace zelu {
namespace {

constexpr std::string_view kSection = "BatRename";

int ReadClamped(const IniFile& ini, std::string_view key, int fallback, NumberRange range) {
  return std::clamp(ini.ReadInteger(kSection, key, fallback), range.low, range.high);
}

}  // namespace

RenameSettings RenameSettings::Read(const IniFile& ini) {
  RenameSettings s;
  s.custom_scheme = ini.ReadInteger(kSection, "ProjMode", 0) == 1;
  s.mode = static_cast<RenameMode>(ReadClamped(ini, "Mode", 0, {0, 3}));
  s.text_before = ini.ReadString(kSection, "AddText1", "");
  s.text_after = ini.ReadString(kSection, "AddText2", "");
  s.date_only = ini.ReadInteger(kSection, "DateF", 0) == 1;
  s.date_source = static_cast<RenameDateSource>(ReadClamped(ini, "DateType", 0, {0, 2}));
  s.simple_start = ReadClamped(ini, "ModeIdx1", 1, kStartRange);
  s.simple_digits = ReadClamped(ini, "ModeIdx2", 4, kDigitsRange);
  s.find_text = ini.ReadString(kSection, "Replace1", "");
  s.replace_text = ini.ReadString(kSection, "Replace2", "");
  s.custom_start = ReadClamped(ini, "NumBegin", 1, kStartRange);
  s.custom_digits = ReadClamped(ini, "NumLength", 4, kDigitsRange);
  s.separator = ini.ReadString(kSection, "ReDiv", "_");
  s.separator_digits = ReadClamped(ini, "ReDivLen", 4, kDigitsRange);
  return s;
}

void RenameSettings::Write(IniFile& ini) const {
  ini.WriteInteger(kSection, "ProjMode", custom_scheme ? 1 : 0);
  ini.WriteInteger(kSection, "Mode", static_cast<int>(mode));
  ini.WriteString(kSection, "AddText1", text_before);
  ini.WriteString(kSection, "AddText2", text_after);
  ini.WriteInteger(kSection, "DateF", date_only ? 1 : 0);
  ini.WriteInteger(kSection, "DateType", static_cast<int>(date_source));
  ini.WriteInteger(kSection, "ModeIdx1", simple_start);
  ini.WriteInteger(kSection, "ModeIdx2", simple_digits);
  ini.WriteString(kSection, "Replace1", find_text);
  ini.WriteString(kSection, "Replace2", replace_text);
  ini.WriteInteger(kSection, "NumBegin", custom_start);
  ini.WriteInteger(kSection, "NumLength", custom_digits);
  ini.WriteString(kSection, "ReDiv", separator);
  ini.WriteInteger(kSection, "ReDivLen", separator_digits);
}

}  // namespace zelu
