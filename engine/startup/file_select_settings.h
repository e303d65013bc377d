// What the file-select dialog keeps between openings, in Korsoft.ini section "Zelu": read
// when it opens, written when it closes whatever the answer; failures leave the defaults.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ini_file.h"
#include "engine/core/settings_fields.h"
#include "engine/startup/registry_settings.h"

namespace zelu {

// The roots of the dialog's folder tree, as stored.
enum FileSelectRoot : int {
  kRootDesktop = 1,  // 0 reads as this too
  kRootDrives = 2,
  kRootNetwork = 3,
  kRootAlbum = 4,
  kRootCapture = 5,
  kRootIcon = 6,
  kRootImport = 7,
};

struct FileSelectSettings {
  int root_kind = 0;     // SelFileType
  std::string folder;    // SelFileFolder
  int view = 0;          // SelFileView
  int left_width = 210;  // SelFileLeft

  static const FieldTable<FileSelectSettings>& Fields();
  static FileSelectSettings Read(const IniFile& ini);
  void Write(IniFile& ini) const;

  // Read from the file at korsoft_path; the defaults when it cannot be read.
  static FileSelectSettings Load(const std::string& korsoft_path);
  // Writes the values into the file at korsoft_path, keeping the rest of it; false when it
  // exists but cannot be read (it is then left alone) or cannot be written.
  bool Store(const std::string& korsoft_path) const;
};

// What the tree shows at its top.
enum class TreeTop { kDesktop, kDrives, kNetwork, kFolder };

// The kind stored on closing: the drives 2, the network 3, a folder 5, 6 or 7 when it is
// the capture, icon or import folder (trailing "/" aside) and 4 otherwise, anything else 1.
int StoredRootKind(TreeTop top, std::string_view folder, const RegistrySettings& folders);

}  // namespace zelu
