/*
 * Sets up icon-mode lists with a fixed grid and draws the icons that go in them. Both icon makers
 * start from a transparent cell of the same logical size, so items line up whatever the picture's
 * shape. Sizes come in logical pixels, while the image behind a cell has ratio times as many in
 * each direction.
 */
#include "gui/browse/icon_list.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>
#include <QStyle>
#include <algorithm>

namespace zelu::gui {

namespace {

constexpr int kCellMargin = 12;

// A transparent cell of cell_size logical pixels at ratio.
QImage EmptyCell(QSize cell_size, qreal ratio) {
  // A 100 x 80 cell at ratio 1.5 gets 150 x 120 pixels; the ratio set on the next line makes it
  // still measure 100 x 80 when drawn.
  QImage cell(cell_size * ratio, QImage::Format_ARGB32_Premultiplied);
  cell.setDevicePixelRatio(ratio);
  cell.fill(Qt::transparent);
  return cell;
}

}  // namespace

void SetUpIconList(QListView* list, QSize thumbnail, bool check_boxes) {
  list->setViewMode(QListView::IconMode);
  list->setIconSize(thumbnail);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setWrapping(true);
  list->setWordWrap(false);
  list->setTextElideMode(Qt::ElideMiddle);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QPalette colours = list->palette();
  colours.setColor(QPalette::Base, Qt::white);
  list->setPalette(colours);
  // Has to follow setIconSize, because the grid is worked out from the list's icon size.
  SetIconGrid(list, 1, check_boxes);
}

void SetIconGrid(QListView* list, int text_lines, bool check_boxes) {
  const QSize thumbnail = list->iconSize();
  // The check box stands left of the thumbnail and takes its width from the cell.
  const int check_width =
      check_boxes ? list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) +
                        list->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, list)
                  : 0;
  list->setGridSize(QSize(
      thumbnail.width() + check_width + 2 * kCellMargin,
      thumbnail.height() + kCellMargin + text_lines * list->fontMetrics().height() + kCellMargin));
}

qreal ThumbnailRatio() { return qApp->devicePixelRatio(); }

QIcon CentredIcon(const QImage& thumbnail, QSize cell_size, qreal ratio) {
  QImage cell = EmptyCell(cell_size, ratio);
  const QSize pixels = cell.size();
  // Only ever shrinks: a small picture keeps its size instead of being blown up and blurred.
  const QImage fitted =
      thumbnail.width() > pixels.width() || thumbnail.height() > pixels.height()
          ? thumbnail.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation)
          : thumbnail;
  QPainter painter(&cell);
  // Placed in device pixels, so the picture's pixels meet the screen's one to one.
  painter.scale(1 / ratio, 1 / ratio);
  // A 150 x 100 picture in a 200 x 200 pixel cell lands at 25, 50.
  painter.drawImage((pixels.width() - fitted.width()) / 2, (pixels.height() - fitted.height()) / 2,
                    fitted);
  painter.end();
  return QIcon(QPixmap::fromImage(cell));
}

QIcon BrokenIcon(QSize cell_size, qreal ratio) {
  // A torn picture: a grey sheet split by a red zigzag, a third of the cell's short side.
  const int side = std::max(16, std::min(cell_size.width(), cell_size.height()) / 3);
  QImage cell = EmptyCell(cell_size, ratio);
  // Drawn in logical pixels, unlike CentredIcon, since the cell's own ratio does the scaling.
  QPainter painter(&cell);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF sheet((cell_size.width() - side) / 2.0, (cell_size.height() - side) / 2.0, side,
                     side);
  painter.setPen(QPen(QColor(128, 128, 128), 1.5));
  painter.setBrush(QColor(240, 240, 240));
  painter.drawRect(sheet);
  painter.setPen(QPen(QColor(200, 40, 40), 2.0));
  const qreal step = side / 4.0;
  QPolygonF tear;
  // Five points from the top edge to the bottom. For a side of 24 the step is 6, so x swings 3
  // left and 3 right of the centre while y goes 0, 6, 12, 18, 24 below the top.
  for (int i = 0; i <= 4; ++i)
    tear << QPointF(sheet.center().x() + (i % 2 ? step : -step) / 2, sheet.top() + i * step);
  painter.drawPolyline(tear);
  painter.end();
  return QIcon(QPixmap::fromImage(cell));
}

}  // namespace zelu::gui
