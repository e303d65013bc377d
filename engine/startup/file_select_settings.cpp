#include "engine/startup/file_select_settings.h"

#include "engine/core/settings_folder.h"

namespace zelu {
namespace {

std::string_view WithoutTrailingSlash(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}

}  // namespace

FileSelectSettings FileSelectSettings::Read(const IniFile& ini) {
  FileSelectSettings s;
  s.root_kind = ini.ReadInteger(kRegistrySection, "SelFileType", s.root_kind);
  s.folder = ini.ReadString(kRegistrySection, "SelFileFolder", s.folder);
  s.view = ini.ReadInteger(kRegistrySection, "SelFileView", s.view);
  s.left_width = ini.ReadInteger(kRegistrySection, "SelFileLeft", s.left_width);
  return s;
}

void FileSelectSettings::Write(IniFile& ini) const {
  ini.WriteInteger(kRegistrySection, "SelFileType", root_kind);
  ini.WriteString(kRegistrySection, "SelFileFolder", folder);
  ini.WriteInteger(kRegistrySection, "SelFileView", view);
  ini.WriteInteger(kRegistrySection, "SelFileLeft", left_width);
}

FileSelectSettings FileSelectSettings::Load(const std::string& korsoft_path) {
  IniFile ini(korsoft_path);
  return ini.Load() ? Read(ini) : FileSelectSettings{};
}

bool FileSelectSettings::Store(const std::string& korsoft_path) const {
  // Read again just before writing, so that values written meanwhile by others survive.
  IniFile ini(korsoft_path);
  if (!ini.Load()) return false;
  Write(ini);
  return ini.Save();
}

int StoredRootKind(TreeTop top, std::string_view folder, const RegistrySettings& folders) {
  switch (top) {
    case TreeTop::kDrives:
      return kRootDrives;
    case TreeTop::kNetwork:
      return kRootNetwork;
    case TreeTop::kFolder: {
      const std::string_view root = WithoutTrailingSlash(folder);
      if (root == WithoutTrailingSlash(folders.capture_folder)) return kRootCapture;
      if (root == WithoutTrailingSlash(folders.icon_folder)) return kRootIcon;
      if (root == WithoutTrailingSlash(folders.import_folder)) return kRootImport;
      return kRootAlbum;
    }
    case TreeTop::kDesktop:
      break;
  }
  return kRootDesktop;
}

}  // namespace zelu
