// The pictures of the window's actions: our own SVGs under gui/icons, built into the program
// as :/icons/<name>.svg. Each is drawn at 32 and 64 pixels, so it stays sharp at twice the
// scale too, with a grey, faded form for a disabled button.
#pragma once

#include <QIcon>
#include <QString>

class QToolBar;
class QToolButton;
class QWidget;

namespace zelu::gui {

// The named picture; null when the program has none of that name.
QIcon ToolIcon(const char* name);
// A raised button at the end of bar with its picture over its caption.
QToolButton* NewToolButton(QToolBar* bar, const char* name, const QString& caption,
                           const QString& hint, const QIcon& icon);
// A widget on a tool bar is shown by its action; hiding the widget alone does not last.
void HideOnToolBar(QToolBar* bar, QWidget* widget);

}  // namespace zelu::gui
