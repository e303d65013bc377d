#include "gui/controls/caption_strip.h"

#include <QPainter>

namespace zelu::gui {

namespace {

constexpr int kLabelTop = 2;
constexpr int kLabelGrey = 209;
// The label stands on a plain patch of the strip's middle grey, so the white lines do not
// run through the caption; it leaves the last row of the strip free.
constexpr int kPatchGrey = CaptionStrip::kDarkGrey;
constexpr int kLabelHeight = CaptionStrip::kHeight - kLabelTop - 1;

}  // namespace

CaptionStrip::CaptionStrip(const QString& text, QWidget* parent)
    : QWidget(parent), picture_(DefaultPicture()), label_(new QLabel(text, this)) {
  setObjectName("CaptionPanel");
  label_->setObjectName("CaptionLabel");
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, QColor(kLabelGrey, kLabelGrey, kLabelGrey));
  palette.setColor(QPalette::Window, QColor(kPatchGrey, kPatchGrey, kPatchGrey));
  label_->setPalette(palette);
  label_->setAutoFillBackground(true);
  label_->setAlignment(Qt::AlignCenter);
  label_->adjustSize();
  label_->setFixedHeight(kLabelHeight);
  // Presses on the label drag the dialog like presses on the strip.
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedHeight(kHeight);
  CentreLabel();
}

void CaptionStrip::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

QImage CaptionStrip::DefaultPicture() {
  static constexpr int kRows[kHeight] = {220, 209, 184, 206, 140, 255, 140, 255, 140,
                                         255, 140, 255, 140, 255, 140, 220, 204, 178};
  QImage picture(2, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 2; ++x) picture.setPixel(x, y, qRgb(kRows[y], kRows[y], kRows[y]));
  return picture;
}

void CaptionStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(rect(), picture_);
}

void CaptionStrip::resizeEvent(QResizeEvent*) { CentreLabel(); }

void CaptionStrip::CentreLabel() { label_->move((width() - label_->width()) / 2, kLabelTop); }

}  // namespace zelu::gui
