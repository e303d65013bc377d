// The dialogs behind the operations' tool-bar buttons: a button is enabled once the
// window has its operation's dialog.
#pragma once

#include <QString>
#include <QWidget>

#include "engine/core/ini_file.h"

namespace zelu::gui {

bool HasOperationDialog(int code);

// Opens the dialog of code; its scheme text, empty when cancelled or when code has none.
// sample is the picture the add-text and watermark dialogs preview on.
QString RunOperationDialog(int code, IniFile& settings, const QString& sample, QWidget* parent);

}  // namespace zelu::gui
