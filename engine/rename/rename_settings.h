// Settings of the batch rename, section "BatRename" of Zelu2.ini.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"

namespace zelu {

enum class RenameMode { kOriginalName = 0, kDate = 1, kNumber = 2, kReplaceText = 3 };
enum class RenameDateSource { kExif = 0, kFile = 1, kSystem = 2 };

struct RenameSettings {
  bool custom_scheme = false;  // ProjMode
  RenameMode mode = RenameMode::kOriginalName;
  std::string text_before;  // AddText1
  std::string text_after;   // AddText2
  bool date_only = false;   // DateF: "yyyy-mm-dd" instead of "yyyy-mm-dd-hhnnss"
  RenameDateSource date_source = RenameDateSource::kExif;
  int simple_start = 1;         // ModeIdx1
  int simple_digits = 4;        // ModeIdx2
  std::string find_text;        // Replace1
  std::string replace_text;     // Replace2
  int custom_start = 1;         // NumBegin
  int custom_digits = 4;        // NumLength
  std::string separator = "_";  // ReDiv
  int separator_digits = 4;     // ReDivLen
  // The custom template; kept in the template history, not in the section.
  std::string template_text;

  // Values outside the ranges of the dialog's boxes are brought into them.
  static const FieldTable<RenameSettings>& Fields();
  static RenameSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;
};

}  // namespace zelu
