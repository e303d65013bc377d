// The tool bar's 32 x 32 pictures: a coloured rounded tile with the caption's first
// character, so every button is told apart at a glance without borrowed artwork.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace zelu::gui {

QIcon ToolIcon(const QString& caption, QColor tile);

}  // namespace zelu::gui
