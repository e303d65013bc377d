#include "engine/startup/folder_picker_settings.h"

namespace zelu {
namespace {
constexpr std::string_view kSection = "SelPath";
}  // namespace

FolderPickerSettings FolderPickerSettings::Read(const IniFile& ini) {
  return {ini.ReadString(kSection, "LastSel", "")};
}

void FolderPickerSettings::Write(IniFile& ini) const {
  ini.WriteString(kSection, "LastSel", last_folder);
}

}  // namespace zelu
