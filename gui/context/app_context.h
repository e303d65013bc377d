// What the window takes from start-up: the settings folder with Zelu2.ini read, the
// Korsoft.ini values and the files named on the command line.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "engine/core/settings_folder.h"
#include "engine/startup/registry_settings.h"
#include "engine/startup/start_up.h"

namespace zelu::gui {

struct AppContext {
  StartUpResult start;
  RegistrySettings registry;
  QStringList files;        // pictures to put into the to-process list
  bool new_window = false;  // open a window even when one is open on the settings folder

  // Parses "[--settings DIR] [--new-window] [FILE...]", runs the engine's start-up and reads
  // Korsoft.ini; Qt's own settings go to the settings folder from then on.
  static AppContext Start(const QStringList& arguments);
  // The settings folder's Zelu2.ini path, or empty when there is no settings folder.
  std::string SettingsFile() const;
  // The settings folder, or empty when there is none.
  QString SettingsFolder() const;
};

}  // namespace zelu::gui
