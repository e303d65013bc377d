// The window's language, chosen as the runner chooses its own: Chinese when the messages
// locale (LC_ALL, LC_MESSAGES, LANG, the first one set) starts with "zh", English
// otherwise. The window's texts are written in Chinese; the English comes from
// gui/translations, built into the program.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace zelu::gui {

// The translator for a messages locale: the window's English, or Qt's own Chinese for its
// stock dialogs (the folder picker); null when it cannot be loaded.
std::unique_ptr<QTranslator> WindowTranslator(const QString& messages_locale);

// Installs the translator for the environment's locale for the application's life. Call
// once, after the application object exists and before any window is made.
void LoadWindowLanguage();

}  // namespace zelu::gui
