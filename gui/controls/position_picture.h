// The nine anchor cells of the text block and the stamp, three by three cells of 16
// pixels; a click chooses the cell under the mouse.
#pragma once

#include <QWidget>

namespace zelu::gui {

class PositionPicture : public QWidget {
  Q_OBJECT

 public:
  explicit PositionPicture(int code, QWidget* parent = nullptr);

  // 0..8 row by row; other stored codes are kept and shown as the bottom-right cell.
  int code() const { return code_; }

 signals:
  void CodeChosen(int code);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int code_;
};

// The label of a code: "左上角" … "右下角"; codes outside 0..8 read as 8.
QString PositionLabel(int code);

}  // namespace zelu::gui
