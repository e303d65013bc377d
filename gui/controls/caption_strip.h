// The caption strip across the top of every borderless dialog: a 2 x 18 picture stretched
// over the width and a centred label, " 批量处理 - " and the operation's name.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace zelu::gui {

class CaptionStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 18;
  // The strip's dark grey, which the borderless dialogs' frame line takes too.
  static constexpr int kDarkGrey = 140;

  explicit CaptionStrip(const QString& text, QWidget* parent = nullptr);

  // The strip's own picture instead of the grey one (any size; stretched).
  void SetPicture(const QImage& picture);
  QString text() const { return label_->text(); }
  // The 2 x 18 picture of grey shades and white lines every strip draws by default.
  static QImage DefaultPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CentreLabel();

  QImage picture_;
  QLabel* label_;
};

}  // namespace zelu::gui
