#include "settings_setup.h"

#include "operations/schemes/system_schemes.h"

namespace zelu::cli {

std::optional<SettingsFolder> OpenSettingsFolder(const std::string& option_folder) {
  std::optional<SettingsFolder> settings =
      SettingsFolder::Resolve(SettingsSources::Environment(option_folder));
  if (settings && settings->EnsureExists()) InstallSystemSchemes(settings->SchemeFolder());
  return settings;
}

}  // namespace zelu::cli
