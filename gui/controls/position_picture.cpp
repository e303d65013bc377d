/*
 * Draws a 3 x 3 grid for choosing one of nine positions, coded 0 to 8 row by row from the top
 * left. Painting turns the code into a cell and a mouse press turns a cell back into the code.
 * PositionLabel names the same codes, so kLabels must keep this order.
 */
#include "gui/controls/position_picture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace zelu::gui {

namespace {

constexpr int kCell = 16;
constexpr int kCells = 3;
constexpr int kLastCode = kCells * kCells - 1;

constexpr const char* kLabels[] = {QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "左上角"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "中上"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "右上角"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "左中"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "居中"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "右中"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "左下角"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "中下"),
                                   QT_TRANSLATE_NOOP("zelu::gui::PositionPicture", "右下角")};

// Codes out of range show as 8, the bottom right; the stored code_ is left alone until a press.
int ShownCode(int code) { return code >= 0 && code <= kLastCode ? code : kLastCode; }

}  // namespace

PositionPicture::PositionPicture(int code, QWidget* parent) : QWidget(parent), code_(code) {
  setFixedSize(kCells * kCell, kCells * kCell);
  setCursor(Qt::PointingHandCursor);
}

void PositionPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  const int shown = ShownCode(code_);
  // Code 5 is column 2, row 1, so the square starts at (32, 16).
  painter.fillRect((shown % kCells) * kCell, (shown / kCells) * kCell, kCell, kCell,
                   palette().highlight());
  painter.setPen(palette().mid().color());
  for (int i = 0; i <= kCells; ++i) {
    // Lines fall at 0, 16 and 32; the last would be at 48, just outside the 48-pixel widget, and
    // is pulled in to 47.
    const int at = std::min(i * kCell, width() - 1);
    painter.drawLine(at, 0, at, height() - 1);
    painter.drawLine(0, at, width() - 1, at);
  }
}

void PositionPicture::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A press at (20, 40) is column 1, row 2, giving 3 * 2 + 1 = 7. Any mouse button counts, and the
  // signal is sent even when the code stays the same.
  code_ = kCells * std::min(at.y() / kCell, kCells - 1) + std::min(at.x() / kCell, kCells - 1);
  update();
  emit CodeChosen(code_);
}

QString PositionLabel(int code) {
  return QCoreApplication::translate("zelu::gui::PositionPicture", kLabels[ShownCode(code)]);
}

}  // namespace zelu::gui
