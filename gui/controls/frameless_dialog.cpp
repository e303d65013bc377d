/*
 * Stacks the caption strip over an empty body and supplies the placing and moving that a window
 * frame would otherwise give. A left press records where the dialog was gripped, moves keep that
 * grip under the pointer, and a release ends the drag.
 */
#include "gui/controls/frameless_dialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace zelu::gui {

FramelessDialog::FramelessDialog(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      caption_(new CaptionStrip(caption, this)),
      body_(new QWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  // A 1-pixel line in the caption strip's dark grey stands in for the frame the dialog
  // lacks, so that it stands out over thumbnails.
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  layout->addWidget(caption_);
  layout->addWidget(body_);
}

void FramelessDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QColor(CaptionStrip::kDarkGrey, CaptionStrip::kDarkGrey, CaptionStrip::kDarkGrey));
  // A 1-pixel outline reaches one pixel past its rectangle's size, so a 200 x 100 dialog draws 199
  // x 99 to keep the right and bottom lines visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FramelessDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Runs on every show, so a position dragged to earlier is not kept.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void FramelessDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    // Gripped at (500, 300) with its corner at (400, 250), the offset is (100, 50); a move to
    // (520, 310) puts the corner at (420, 260).
    drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  }
  QDialog::mousePressEvent(event);
}

void FramelessDialog::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton))
    move(event->globalPosition().toPoint() - drag_offset_);
  QDialog::mouseMoveEvent(event);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QDialog::mouseReleaseEvent(event);
}

}  // namespace zelu::gui
