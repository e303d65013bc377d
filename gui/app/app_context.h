// What the window takes from start-up: the settings folder with Zelu2.ini read, the
// Korsoft.ini values and the files named on the command line.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "core/settings_folder.h"
#include "startup/registry_settings.h"
#include "startup/start_up.h"

namespace zelu::gui {

struct AppContext {
  StartUpResult start;
  RegistrySettings registry;
  QStringList files;  // pictures to put into the to-process list

  // Parses "[--settings DIR] [FILE...]", runs the engine's start-up and reads Korsoft.ini.
  static AppContext Start(const QStringList& arguments);
  // The settings folder's Zelu2.ini path, or empty when there is no settings folder.
  std::string SettingsFile() const;
};

// The window font and the face names the original used, mapped to faces with Chinese
// glyphs that this machine has.
void SetUpFonts();

}  // namespace zelu::gui
