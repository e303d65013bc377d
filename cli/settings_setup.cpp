#include "settings_setup.h"

#include <cstdio>

#include "operations/schemes/system_schemes.h"

namespace zelu::cli {

std::optional<SettingsFolder> OpenSettingsFolder(const std::string& option_folder) {
  std::optional<SettingsFolder> settings =
      SettingsFolder::Resolve(SettingsSources::Environment(option_folder));
  if (settings && settings->EnsureExists()) InstallSystemSchemes(settings->SchemeFolder());
  return settings;
}

std::optional<std::string> SettingsFolderProblem(const SettingsFolder& settings) {
  std::string reason;
  if (settings.EnsureExists(&reason)) return std::nullopt;
  return "the settings folder " + settings.folder() + " cannot be used: " + reason;
}

void LoadSettingsFile(const SettingsFolder& settings, IniFile& ini, std::string_view command) {
  std::optional<std::string> problem = SettingsFolderProblem(settings);
  if (!problem && !ini.Load()) problem = "cannot read " + ini.path() + ": " + ini.error();
  if (problem) {
    std::fprintf(stderr, "zelu-batch %.*s: %s; using the default settings\n",
                 static_cast<int>(command.size()), command.data(), problem->c_str());
  }
}

}  // namespace zelu::cli
