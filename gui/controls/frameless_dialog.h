// The frame of every operation dialog: borderless, the caption strip across its top,
// centred on the screen when shown, dragged by any point that is not on a control.
// "确定(&O)" accepts and "取消(&C)" or Escape rejects, as QDialog does.
#pragma once

#include <QDialog>
#include <QPoint>

#include "gui/controls/caption_strip.h"

namespace zelu::gui {

class FramelessDialog : public QDialog {
  Q_OBJECT

 public:
  FramelessDialog(const QString& caption, QWidget* parent = nullptr);

  CaptionStrip* caption() const { return caption_; }
  // The area below the caption strip that the dialog lays its controls out in.
  QWidget* body() const { return body_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CaptionStrip* caption_;
  QWidget* body_;
  QPoint drag_offset_;
  bool dragging_ = false;
};

}  // namespace zelu::gui
