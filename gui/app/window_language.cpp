#include "gui/app/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zelu::gui {

namespace {

QString MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty()) return value;
  }
  return QStringLiteral("C");
}

}  // namespace

std::unique_ptr<QTranslator> WindowTranslator(const QString& messages_locale) {
  auto translator = std::make_unique<QTranslator>();
  const bool loaded =
      messages_locale.startsWith(QLatin1String("zh"))
          ? translator->load(QStringLiteral("qtbase_zh_CN"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))
          : translator->load(QStringLiteral("zelu-batch_en"), QStringLiteral(":/translations"));
  if (!loaded) return nullptr;
  return translator;
}

void LoadWindowLanguage() {
  if (std::unique_ptr<QTranslator> translator = WindowTranslator(MessagesLocale())) {
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
  }
}

}  // namespace zelu::gui
