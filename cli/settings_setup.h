// The settings folder as every command opens it: resolved, created when missing, and
// given the system schemes it lacks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ini_file.h"
#include "core/settings_folder.h"

namespace zelu::cli {

// Nothing when no settings folder is known (no home); a folder that cannot be created
// is still returned, and reads from it give the defaults.
std::optional<SettingsFolder> OpenSettingsFolder(const std::string& option_folder);

// "the settings folder DIR cannot be used: REASON" when it is not a folder and cannot be
// made one; nothing when it can be used.
std::optional<std::string> SettingsFolderProblem(const SettingsFolder& settings);

// Loads Zelu2.ini into ini. When the folder or the file cannot be used, says so under the
// command's name on stderr and leaves ini empty, so the defaults apply; an unreadable
// file is then never written over.
void LoadSettingsFile(const SettingsFolder& settings, IniFile& ini, std::string_view command);

}  // namespace zelu::cli
