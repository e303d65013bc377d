/*
 * Turns the command line into what the window starts from, then sets the fonts separately. The
 * arguments come first because the settings option decides the sources, and the registry file
 * comes last because its path belongs to the folder that start-up found.
 */
#include "app/app_context.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include "core/ini_file.h"

namespace zelu::gui {

AppContext AppContext::Start(const QStringList& arguments) {
  AppContext context;
  std::string settings_option;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    // A --settings in last place has no value and is listed as a file. When the option is
    // repeated, the last value wins.
    if (arguments[i] == "--settings" && i + 1 < arguments.size())
      settings_option = arguments[++i].toStdString();
    else
      context.files << arguments[i];
  }
  const SettingsSources sources = SettingsSources::Environment(settings_option);
  context.start = StartUp(sources);
  // Without a settings folder, registry keeps its default values.
  if (context.start.folder) {
    IniFile registry(context.start.folder->RegistryFile());
    registry.Load();
    context.registry = RegistrySettings::Read(registry, sources.PicturesFolder());
  }
  return context;
}

std::string AppContext::SettingsFile() const {
  return start.folder ? start.folder->SettingsFile() : std::string();
}

void SetUpFonts() {
  // 宋体 and its relatives name Windows faces; the first of these faces the machine has
  // stands in (Qt still falls back per character).
  const QStringList chinese = {"Noto Serif CJK SC", "Noto Sans CJK SC", "WenQuanYi Zen Hei",
                               "AR PL UMing CN", "Droid Sans Fallback"};
  for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun", "黑体", "SimHei", "微软雅黑",
                           "Microsoft YaHei"})
    QFont::insertSubstitutions(QString::fromUtf8(name), chinese);
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(12);
  QApplication::setFont(font);
}

}  // namespace zelu::gui
