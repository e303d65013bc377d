/*
 * Moves the file-select dialog's state between FileSelectSettings and an ini file. One field table
 * pairs each member with its key and serves both Read and Write, so the two directions cannot
 * drift apart. Load and Store add the file handling around them, while StoredRootKind works out
 * the number that belongs in root_kind.
 */
#include "engine/startup/file_select_settings.h"

#include "engine/core/settings_folder.h"

namespace zelu {
namespace {

// Stops at one character, so "/a//" becomes "/a" but "/" stays "/" and does not turn into an empty
// path.
std::string_view WithoutTrailingSlash(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}

}  // namespace

const FieldTable<FileSelectSettings>& FileSelectSettings::Fields() {
  using F = FileSelectSettings;
  static const FieldTable<FileSelectSettings> table{
      kRegistrySection,
      {IntegerField<&F::root_kind>("SelFileType"), TextField<&F::folder>("SelFileFolder"),
       IntegerField<&F::view>("SelFileView"), IntegerField<&F::left_width>("SelFileLeft")}};
  return table;
}

FileSelectSettings FileSelectSettings::Read(const IniFile& ini) { return Fields().Read(ini); }

void FileSelectSettings::Write(IniFile& ini) const { Fields().Write(*this, ini); }

FileSelectSettings FileSelectSettings::Load(const std::string& korsoft_path) {
  IniFile ini(korsoft_path);
  return ini.Load() ? Read(ini) : FileSelectSettings{};
}

bool FileSelectSettings::Store(const std::string& korsoft_path) const {
  // Read again just before writing, so that values written meanwhile by others survive.
  IniFile ini(korsoft_path);
  // Saving after a failed read would replace the file with these four values alone and lose its
  // other content.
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
      // The first match wins: a folder that is both capture and icon folder is stored as 5.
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
