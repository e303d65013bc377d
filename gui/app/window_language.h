// The window's language, chosen by the runner's rule (engine/core/message_language.h).
// The window's texts are written in Chinese; the English comes from gui/translations,
// built into the program.
#pragma once

#include <QTranslator>
#include <memory>

namespace zelu::gui {

// The translator for the window in Chinese or English: Qt's own Chinese for its stock
// dialogs (the folder picker), or the window's English; null when it cannot be loaded.
std::unique_ptr<QTranslator> WindowTranslator(bool chinese);

// Installs the translator for the environment's locale for the application's life. Call
// once, after the application object exists and before any window is made.
void LoadWindowLanguage();

}  // namespace zelu::gui
