// Where settings live: Zelu2.ini, Korsoft.ini (section "Zelu", the stand-in for the
// original registry key), the scheme folder "Batch" and the list files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelu {

inline constexpr std::string_view kSettingsFileName = "Zelu2.ini";
inline constexpr std::string_view kRegistryFileName = "Korsoft.ini";
inline constexpr std::string_view kRegistrySection = "Zelu";

// What the resolution looks at; Environment() reads the real process environment.
struct SettingsSources {
  std::string option_folder;     // --settings DIR, empty when not given
  std::string zelu_home;         // ZELU_HOME
  std::string program_folder;    // folder of the running program
  std::string xdg_config_home;   // XDG_CONFIG_HOME
  std::string xdg_cache_home;    // XDG_CACHE_HOME
  std::string xdg_pictures_dir;  // XDG_PICTURES_DIR
  std::string home;              // HOME (or the password database)

  static SettingsSources Environment(std::string_view option_folder = {});

  // The user's pictures folder: $XDG_PICTURES_DIR, or ~/Pictures; empty when neither is
  // usable (nothing is placed at the file-system root).
  std::string PicturesFolder() const;
};

class SettingsFolder {
 public:
  // In this order: the option, ZELU_HOME, the program's folder when it already holds
  // Zelu2.ini or Batch/ and is writable, then $XDG_CONFIG_HOME/zelu or ~/.config/zelu.
  // Nothing when no home is known (settings are never put at the file-system root).
  static std::optional<SettingsFolder> Resolve(const SettingsSources& sources);

  explicit SettingsFolder(std::string folder, std::string cache_folder = {});

  const std::string& folder() const { return folder_; }
  std::string SettingsFile() const;         // Zelu2.ini
  std::string RegistryFile() const;         // Korsoft.ini
  std::string SchemeFolder() const;         // Batch/
  std::string TemplateHistoryFile() const;  // brTemplate.qpt
  std::string StampListFile() const;        // brStamp.qpt
  // $XDG_CACHE_HOME/zelu or ~/.cache/zelu; empty when no home is known.
  const std::string& cache_folder() const { return cache_folder_; }

  // Creates the folder (and its parents) when missing; false, with the reason, when it
  // is not a folder and cannot be made one.
  bool EnsureExists(std::string* reason = nullptr) const;

 private:
  std::string folder_;
  std::string cache_folder_;
};

// The folder of the running program.
std::string ProgramFolder();

}  // namespace zelu
