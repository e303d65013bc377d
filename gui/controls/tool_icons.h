// The tool bar's 32 x 32 pictures: a coloured rounded tile with the caption's first
// character, so every button is told apart at a glance without borrowed artwork.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QToolBar;
class QToolButton;
class QWidget;

namespace zelu::gui {

QIcon ToolIcon(const QString& caption, QColor tile);
// A raised button at the end of bar with its picture over its caption.
QToolButton* NewToolButton(QToolBar* bar, const char* name, const QString& caption,
                           const QString& hint, QColor tile);
// A widget on a tool bar is shown by its action; hiding the widget alone does not last.
void HideOnToolBar(QToolBar* bar, QWidget* widget);

}  // namespace zelu::gui
