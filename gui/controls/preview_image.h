// A picture view that lays its picture out as the classic image control does (Center,
// Stretch, Proportional, Transparent, AutoSize) and paints a scaled-down picture
// smoothly: the bilinear copy is kept between paints and rebuilt only when the shown size
// changes. A strongly enlarged picture is drawn from the part that is exposed only.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "engine/core/bitmap.h"

namespace zelu::gui {

class PreviewImage : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewImage(QWidget* parent = nullptr);

  const Bitmap& picture() const { return picture_; }
  // For changing the pixels in place; RefreshPicture shows the change.
  Bitmap& picture() { return picture_; }
  void SetPicture(Bitmap picture);

  void SetCenter(bool on);
  void SetStretch(bool on);
  void SetProportional(bool on);
  // The colour of the picture's bottom-left pixel is left see-through.
  void SetTransparent(bool on);
  // The control takes the picture's size whenever the picture changes.
  void SetAutoSize(bool on);

  // Drops the smooth copy (and its memory); the next paint builds it again.
  void InvalidateScaledCopy();
  // InvalidateScaledCopy and paint at once, after the picture's pixels were changed.
  void RefreshPicture();

  // Where the picture is drawn, in the control's coordinates.
  QRect DestinationRect() const;
  // How often the smooth copy was built; the copy is reused while this stays the same.
  int scaled_copy_builds() const { return scaled_copy_builds_; }

 signals:
  void MouseMoved(QPoint position);
  void MousePressed(QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The layout or the picture changed: the copy is stale and the control repaints.
  void PictureChanged();
  // image with the transparent colour keyed out when Transparent is on.
  QImage Drawable(QImage image) const;

  Bitmap picture_;
  Bitmap scaled_copy_;
  QSize scaled_size_;
  bool scaled_copy_valid_ = false;
  int scaled_copy_builds_ = 0;
  bool center_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
  bool auto_size_ = false;
};

}  // namespace zelu::gui
