// The folder picker's last folder, section "SelPath" of Zelu2.ini: read when the picker
// opens without a folder, written back on a confirmed choice.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"

namespace zelu {

struct FolderPickerSettings {
  std::string last_folder;  // LastSel

  static const FieldTable<FolderPickerSettings>& Fields();
  static FolderPickerSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;
};

}  // namespace zelu
