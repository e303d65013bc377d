/*
 * Binds the single member last_folder to its ini key through a field table shared by Read and
 * Write; opening and saving the file are the caller's part.
 */
#include "engine/startup/folder_picker_settings.h"

namespace zelu {

const FieldTable<FolderPickerSettings>& FolderPickerSettings::Fields() {
  static const FieldTable<FolderPickerSettings> table{
      "SelPath", {TextField<&FolderPickerSettings::last_folder>("LastSel")}};
  return table;
}

FolderPickerSettings FolderPickerSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void FolderPickerSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

}  // namespace zelu
