/*
 * Turns one ini section into a RegistrySettings in which missing or unusable values have already
 * been replaced by defaults, so callers need no checks of their own beyond empty folders.
 */
#include "engine/startup/registry_settings.h"

#include <array>
#include <filesystem>

namespace zelu {
namespace {

constexpr std::array<ThumbnailBox, 4> kThumbnailSizes = {
    {{80, 68}, {96, 80}, {120, 100}, {160, 120}}};

// folder/name, or empty when there is no folder (nothing is placed at the root).
std::string Under(const std::string& folder, std::string_view name) {
  // Without this check the join would give the bare name, a path relative to the current
  // directory.
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

RegistrySettings RegistrySettings::Read(const IniFile& ini, const std::string& pictures_folder) {
  RegistrySettings s;
  const int size = ini.ReadInteger(kRegistrySection, "ViewThumbSize", 1);
  // An index such as -1 or 7 leaves the member's own default of 96 x 80, the same box as entry 1.
  if (size >= 0 && size < static_cast<int>(kThumbnailSizes.size()))
    s.thumbnail_size = kThumbnailSizes[static_cast<std::size_t>(size)];
  const std::string album = ini.ReadString(kRegistrySection, "AlbumFolder", "");
  auto folder = [&](std::string_view key, std::string_view default_name) {
    // With no album folder the key is not even looked up, so a CaptureFolder set alone has no
    // effect.
    const std::string value = album.empty() ? "" : ini.ReadString(kRegistrySection, key, "");
    return value.empty() ? Under(pictures_folder, default_name) : value;
  };
  s.album_folder = album.empty() ? Under(pictures_folder, "我的相册") : album;
  s.capture_folder = folder("CaptureFolder", "屏幕捕捉");
  s.icon_folder = folder("IconGetFolder", "图标提取");
  s.import_folder = folder("ImportFolder", "图像导入");
  s.cache_base = ini.ReadString(kRegistrySection, "dbCache", "");
  return s;
}

std::string RegistrySettings::ThumbnailCacheFolder(const SettingsFolder& settings) const {
  return Under(cache_base.empty() ? settings.cache_folder() : cache_base, "ZeluCache/Folder");
}

}  // namespace zelu
