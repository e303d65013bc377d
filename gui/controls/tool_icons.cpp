#include "gui/controls/tool_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace zelu::gui {

QIcon ToolIcon(const QString& caption, QColor tile) {
  constexpr int kSide = 32;
  QPixmap pixmap(kSide, kSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(tile.darker(130));
  painter.setBrush(tile);
  painter.drawRoundedRect(QRectF(1.5, 1.5, kSide - 3, kSide - 3), 7, 7);
  QFont font = painter.font();
  font.setPixelSize(18);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, kSide, kSide), Qt::AlignCenter, caption.left(1));
  return QIcon(pixmap);
}

QToolButton* NewToolButton(QToolBar* bar, const char* name, const QString& caption,
                           const QString& hint, QColor tile) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(ToolIcon(caption, tile));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  bar->addWidget(button);
  return button;
}

void HideOnToolBar(QToolBar* bar, QWidget* widget) {
  for (QAction* action : bar->actions())
    if (bar->widgetForAction(action) == widget) action->setVisible(false);
}

}  // namespace zelu::gui
