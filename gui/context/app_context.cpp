/*
 * Turns the command line into a start-up result in a fixed order: the arguments give the settings
 * option, that gives the sources, and those give the folder. Korsoft.ini can be read only once the
 * folder is known.
 */
#include "gui/context/app_context.h"

#include <QSettings>

#include "engine/core/ini_file.h"

namespace zelu::gui {

AppContext AppContext::Start(const QStringList& arguments) {
  AppContext context;
  std::string settings_option;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    // The extra increment consumes the option's value, so it is not listed as a picture too. Given
    // twice, the last value wins.
    if (arguments[i] == "--settings" && i + 1 < arguments.size())
      settings_option = arguments[++i].toStdString();
    else if (arguments[i] == "--new-window")
      context.new_window = true;
    else
      context.files << arguments[i];
  }
  const SettingsSources sources = SettingsSources::Environment(settings_option);
  context.start = StartUp(sources);
  // Without a folder, registry keeps its default-constructed values and Qt's settings path stays
  // as it was.
  if (context.start.folder) {
    IniFile registry(context.start.folder->RegistryFile());
    registry.Load();
    context.registry = RegistrySettings::Read(registry, sources.PicturesFolder());
    // Qt's stock dialogs (the folder picker) keep settings of their own: in this folder
    // too, never in ~/.config.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(context.start.folder->folder()));
  }
  return context;
}

std::string AppContext::SettingsFile() const {
  return start.folder ? start.folder->SettingsFile() : std::string();
}

QString AppContext::SettingsFolder() const {
  return start.folder ? QString::fromStdString(start.folder->folder()) : QString();
}

}  // namespace zelu::gui
