/*
 * Gathers the places settings could live into a SettingsSources, then Resolve picks the first
 * usable one and works out the cache folder separately. File names are joined to the chosen folder
 * on demand, and nothing is created on disk until EnsureExists is called.
 */
#include "engine/core/settings_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/translate.h"

namespace zelu {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Join(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / name).string();
}

bool IsWritableFolder(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Rejects an empty or relative path and "/" itself, which is absolute but has no relative part;
// "/home/a" passes.
bool IsAbsoluteBelowRoot(const std::string& folder) {
  const std::filesystem::path path(folder);
  return path.is_absolute() && path.has_relative_path();
}

// An XDG base folder, or home + fallback; empty when neither is usable.
std::string BaseFolder(const std::string& xdg, const std::string& home, std::string_view fallback) {
  // A relative XDG value is ignored, not resolved against the working directory. With home
  // "/home/a" and fallback ".config" the result is "/home/a/.config/zelu".
  if (IsAbsoluteBelowRoot(xdg)) return Join(xdg, "zelu");
  if (IsAbsoluteBelowRoot(home)) return Join(Join(home, fallback), "zelu");
  return {};
}

}  // namespace

SettingsSources SettingsSources::Environment(std::string_view option_folder) {
  SettingsSources sources;
  sources.option_folder = std::string(option_folder);
  sources.zelu_home = Env("ZELU_HOME");
  sources.program_folder = ProgramFolder();
  sources.xdg_config_home = Env("XDG_CONFIG_HOME");
  sources.xdg_cache_home = Env("XDG_CACHE_HOME");
  sources.xdg_pictures_dir = Env("XDG_PICTURES_DIR");
  sources.home = Env("HOME");
  // Env gives an empty string for an unset variable, so unset and empty HOME both lead to the
  // password database.
  if (sources.home.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
      sources.home = entry->pw_dir;
  }
  return sources;
}

std::string SettingsSources::PicturesFolder() const {
  if (IsAbsoluteBelowRoot(xdg_pictures_dir)) return xdg_pictures_dir;
  if (IsAbsoluteBelowRoot(home)) return Join(home, "Pictures");
  return {};
}

std::optional<SettingsFolder> SettingsFolder::Resolve(const SettingsSources& sources) {
  const std::string cache = BaseFolder(sources.xdg_cache_home, sources.home, ".cache");
  // Explicit folders are taken as given, with no check that they exist or are absolute.
  if (!sources.option_folder.empty()) return SettingsFolder(sources.option_folder, cache);
  if (!sources.zelu_home.empty()) return SettingsFolder(sources.zelu_home, cache);
  const std::string& program = sources.program_folder;
  std::error_code error;
  // The error-code overloads report a missing path as false instead of throwing. A read-only
  // program folder falls through to the user's config folder.
  if (!program.empty() &&
      (std::filesystem::is_regular_file(Join(program, kSettingsFileName), error) ||
       std::filesystem::is_directory(Join(program, "Batch"), error)) &&
      IsWritableFolder(program))
    return SettingsFolder(program, cache);
  const std::string config = BaseFolder(sources.xdg_config_home, sources.home, ".config");
  if (config.empty()) return std::nullopt;
  return SettingsFolder(config, cache);
}

SettingsFolder::SettingsFolder(std::string folder, std::string cache_folder)
    : folder_(std::move(folder)), cache_folder_(std::move(cache_folder)) {}

std::string SettingsFolder::SettingsFile() const { return Join(folder_, kSettingsFileName); }
std::string SettingsFolder::RegistryFile() const { return Join(folder_, kRegistryFileName); }
std::string SettingsFolder::SchemeFolder() const { return Join(folder_, "Batch"); }
std::string SettingsFolder::TemplateHistoryFile() const { return Join(folder_, "brTemplate.qpt"); }
std::string SettingsFolder::StampListFile() const { return Join(folder_, "brStamp.qpt"); }

bool SettingsFolder::EnsureExists(std::string* reason) const {
  std::error_code error, ignored;
  std::filesystem::create_directories(folder_, error);
  // The outcome is judged by whether a folder is there now, and a separate error code keeps the
  // reason from create_directories intact for the message.
  if (std::filesystem::is_directory(folder_, ignored)) return true;
  if (reason) *reason = error ? error.message() : Tr("not a folder");
  return false;
}

std::string ProgramFolder() {
  std::error_code error;
  // The link names the running executable itself, so the result does not depend on the working
  // directory or argv[0].
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

}  // namespace zelu
