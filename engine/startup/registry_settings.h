// The values the program reads from Korsoft.ini, section "Zelu" (the stand-in for the
// original registry key): thumbnail size, the picture folders and the thumbnail cache.
#pragma once

#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_folder.h"

namespace zelu {

struct ThumbnailBox {
  int width = 96;
  int height = 80;
  bool operator==(const ThumbnailBox&) const = default;
};

struct RegistrySettings {
  // ViewThumbSize: 0 gives 80 x 68, 1 96 x 80, 2 120 x 100, 3 160 x 120, anything else as 1.
  ThumbnailBox thumbnail_size;
  // AlbumFolder, and the three read only when it is set (CaptureFolder, IconGetFolder,
  // ImportFolder); otherwise, or when empty, "我的相册", "屏幕捕捉", "图标提取" and
  // "图像导入" under the pictures folder (empty when there is none).
  std::string album_folder;
  std::string capture_folder;
  std::string icon_folder;
  std::string import_folder;
  // dbCache: the base of the thumbnail cache; empty for the settings folder's cache folder.
  std::string cache_base;

  // Only read: nothing of this system writes these values.
  static RegistrySettings Read(const IniFile& ini, const std::string& pictures_folder);

  // The folder of the thumbnail cache "ZeluCache.dat": the base + "/ZeluCache/Folder";
  // empty when there is no base.
  std::string ThumbnailCacheFolder(const SettingsFolder& settings) const;
};

}  // namespace zelu
