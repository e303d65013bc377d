// The settings folder as every command opens it: resolved, created when missing, and
// given the system schemes it lacks.
#pragma once

#include <optional>
#include <string>

#include "core/settings_folder.h"

namespace zelu::cli {

// Nothing when no settings folder is known (no home); a folder that cannot be created
// is still returned, and reads from it give the defaults.
std::optional<SettingsFolder> OpenSettingsFolder(const std::string& option_folder);

}  // namespace zelu::cli
