#include "controls/tool_icons.h"

#include <QPainter>
#include <QPixmap>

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

}  // namespace zelu::gui
