/*
 * Turns built-in SVGs into icons and puts buttons with them on tool bars. ToolIcon renders the
 * drawing afresh at each size and derives the disabled picture from that rendering, so both forms
 * share one outline. The buttons and the actions that show them belong to the tool bar.
 */
#include "gui/controls/tool_icons.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolBar>
#include <QToolButton>

namespace zelu::gui {

namespace {

QImage Drawn(QSvgRenderer& svg, int side) {
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the SVG paints only its own shapes.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

// Grey with its contrast halved towards white: the style's own disabled form keeps a tint
// of the palette, and a coloured picture then still looks pressable.
QImage Greyed(const QImage& picture) {
  // Without premultiplied alpha the grey level can be set on its own, whatever the pixel's
  // opacity.
  QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      // Black becomes 128 and white stays 255, since 128 + 255 / 2 is 255 in whole numbers.
      const int level = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(level, level, level, qAlpha(line[x]));
    }
  }
  return grey;
}

}  // namespace

QIcon ToolIcon(const char* name) {
  QSvgRenderer svg(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
  QIcon icon;
  if (!svg.isValid()) return icon;
  for (const int side : {32, 64}) {
    const QImage picture = Drawn(svg, side);
    icon.addPixmap(QPixmap::fromImage(picture), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(Greyed(picture)), QIcon::Disabled);
  }
  return icon;
}

QToolButton* NewToolButton(QToolBar* bar, const char* name, const QString& caption,
                           const QString& hint, const QIcon& icon) {
  auto* button = new QToolButton(bar);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(icon);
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
