/*
 * Paints a bitmap inside a widget by five layout switches. The switch setters and SetPicture all
 * end in PictureChanged, which marks the smooth copy stale and queues a repaint. paintEvent then
 * asks DestinationRect for the place and takes one of four routes: centred, same size, smoothly
 * scaled, or enlarged in blocks. Drawable is the last step of each route, so the see-through
 * colour is removed only from the image about to be drawn. Code that edits pixels through
 * picture() must call RefreshPicture itself.
 */
#include "gui/controls/preview_image.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/imaging/resize_bilinear.h"
#include "gui/browse/bitmap_image.h"

namespace zelu::gui {

namespace {

constexpr int kNewControlSide = 105;

}  // namespace

PreviewImage::PreviewImage(QWidget* parent) : QWidget(parent) {
  resize(kNewControlSide, kNewControlSide);
  // Moves without a button pressed are reported too.
  setMouseTracking(true);
}

void PreviewImage::SetPicture(Bitmap picture) {
  picture_ = std::move(picture);
  PictureChanged();
}

void PreviewImage::SetCenter(bool on) {
  center_ = on;
  PictureChanged();
}

void PreviewImage::SetStretch(bool on) {
  stretch_ = on;
  PictureChanged();
}

void PreviewImage::SetProportional(bool on) {
  proportional_ = on;
  PictureChanged();
}

void PreviewImage::SetTransparent(bool on) {
  transparent_ = on;
  PictureChanged();
}

void PreviewImage::SetAutoSize(bool on) {
  auto_size_ = on;
  PictureChanged();
}

void PreviewImage::InvalidateScaledCopy() {
  scaled_copy_valid_ = false;
  scaled_copy_.Clear();
}

void PreviewImage::RefreshPicture() {
  InvalidateScaledCopy();
  repaint();
}

void PreviewImage::PictureChanged() {
  // With an empty picture the control keeps its present size instead of collapsing to nothing.
  if (auto_size_ && !picture_.empty()) resize(picture_.width(), picture_.height());
  scaled_copy_valid_ = false;
  update();
}

QRect PreviewImage::DestinationRect() const {
  int w = picture_.width();
  int h = picture_.height();
  const int cw = width();
  const int ch = height();
  // Proportional without Stretch only shrinks: a picture that already fits keeps its own size.
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      // The longer side is fitted first and the other follows; if that overflows, the other side
      // decides. With both switches on, 400 x 200 in a control of 100 x 40 first gives 100 x 50,
      // then 80 x 40.
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  QRect rect(0, 0, w, h);
  // The offset is negative for a picture larger than the control, so its middle shows: 300 wide in
  // 100 starts at -100.
  if (center_) rect.translate((cw - w) / 2, (ch - h) / 2);
  return rect;
}

QImage PreviewImage::Drawable(QImage image) const {
  if (!transparent_ || image.isNull()) return image;
  // The key is read from picture_ even when image is a scaled copy or a cut-out, whose own corner
  // may hold another colour. The row's bytes run blue, green, red.
  const std::uint8_t* key = picture_.row(picture_.height() - 1);
  const QRgb see_through = qRgb(key[2], key[1], key[0]);
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] | 0xFF000000u) == see_through) line[x] = 0;
  }
  return image;
}

void PreviewImage::paintEvent(QPaintEvent* event) {
  if (picture_.empty()) return;
  QPainter painter(this);
  const QRect dest = DestinationRect();
  const QImage whole = ImageView(picture_);
  if (center_) {
    painter.drawImage(dest, Drawable(whole));
    return;
  }
  // The paint event's rectangle is already cut to what the scroll area leaves exposed.
  const QRect exposed = event->rect() & dest;
  // Past this point dest has a width and a height, so the divisions below cannot meet a zero.
  if (exposed.isEmpty()) return;
  if (dest.size() == whole.size()) {
    painter.drawImage(exposed.topLeft(), Drawable(whole.copy(exposed.translated(-dest.topLeft()))));
    return;
  }
  if (dest.width() < 2 * picture_.width()) {
    // The size is compared besides the flag because resizing the control changes dest without
    // passing through PictureChanged.
    if (!scaled_copy_valid_ || scaled_size_ != dest.size()) {
      ResizeBilinear(scaled_copy_, picture_, dest.width(), dest.height());
      scaled_size_ = dest.size();
      scaled_copy_valid_ = true;
      ++scaled_copy_builds_;
    }
    painter.drawImage(dest.topLeft(), Drawable(ImageView(scaled_copy_)));
    return;
  }
  // Enlarged twice or more: only the source pixels under the exposed part, each drawn as
  // a block (no smoothing).
  const double x_factor = static_cast<double>(picture_.width()) / dest.width();
  const double y_factor = static_cast<double>(picture_.height()) / dest.height();
  const QRect exposed_in_dest = exposed.translated(-dest.topLeft());
  // Rounding outwards takes in source pixels that are exposed only in part. For 100 pixels shown
  // 400 wide, exposed columns 10 to 21 need source pixels 2 to 5, drawn as a block from 8 up to
  // 24.
  const int left = static_cast<int>(std::floor(exposed_in_dest.left() * x_factor));
  const int top = static_cast<int>(std::floor(exposed_in_dest.top() * y_factor));
  const int right = std::min(picture_.width(),
                             static_cast<int>(std::ceil((exposed_in_dest.right() + 1) * x_factor)));
  const int bottom = std::min(
      picture_.height(), static_cast<int>(std::ceil((exposed_in_dest.bottom() + 1) * y_factor)));
  const QRectF target(dest.left() + left / x_factor, dest.top() + top / y_factor,
                      (right - left) / x_factor, (bottom - top) / y_factor);
  painter.drawImage(target, Drawable(whole.copy(left, top, right - left, bottom - top)));
}

void PreviewImage::mouseMoveEvent(QMouseEvent* event) {
  // The base handler afterwards leaves the event ignored, so it still travels on to the parent
  // widget.
  emit MouseMoved(event->position().toPoint());
  QWidget::mouseMoveEvent(event);
}

void PreviewImage::mousePressEvent(QMouseEvent* event) {
  emit MousePressed(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

}  // namespace zelu::gui
