/*
 * Loads one translator for the language in use and gives it to the application. When loading fails
 * nothing is installed, and the window shows its source texts.
 */
#include "gui/app/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "engine/core/message_language.h"

namespace zelu::gui {

std::unique_ptr<QTranslator> WindowTranslator(bool chinese) {
  auto translator = std::make_unique<QTranslator>();
  const bool loaded =
      chinese ? translator->load(QStringLiteral("qtbase_zh_CN"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))
              : translator->load(QStringLiteral("zelu-batch_en"), QStringLiteral(":/translations"));
  if (!loaded) return nullptr;
  return translator;
}

void LoadWindowLanguage() {
  if (std::unique_ptr<QTranslator> translator = WindowTranslator(ChineseMessages())) {
    // installTranslator does not take ownership, so the application object becomes the parent
    // before the unique_ptr lets go.
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
  }
}

}  // namespace zelu::gui
