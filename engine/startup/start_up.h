// Start-up of every front end: the settings folder resolved and made ready, Zelu2.ini
// read, and the pixel limit and the memory budget taken from it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/ini_file.h"
#include "engine/core/settings_folder.h"

namespace zelu {

struct StartUpResult {
  // Nothing when no settings folder is known (no home).
  std::optional<SettingsFolder> folder;
  // Zelu2.ini as read; empty, so every read gives its default, when the folder or the file
  // cannot be used. A file that could not be read is never written over.
  IniFile settings;
  // Why the settings are the defaults: the folder's problem, or "cannot read PATH: REASON".
  std::optional<std::string> settings_problem;
};

// Resolves the settings folder, creates it when missing and installs the system schemes it
// lacks (those shipped with the program in sources.program_folder); reads Zelu2.ini and
// sets the process-wide pixel limit from section "Batch": MaxPictureSide and
// MaxPicturePixels may lower the built-in limit, and a value that is missing, below 1 or
// above the built-in one keeps it; MaxMemoryMB sets the memory budget (1 to 4 194 304,
// otherwise a quarter of the physical memory).
StartUpResult StartUp(const SettingsSources& sources);

// "the settings folder DIR cannot be used: REASON" when it is not a folder and cannot be
// made one; nothing when it can be used.
std::optional<std::string> SettingsFolderProblem(const SettingsFolder& settings);

}  // namespace zelu
