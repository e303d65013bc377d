// "TfmWhiteBalance" (白平衡点点通): the user points at a pixel of the picture that should be
// white, grey or black, and sees the picture corrected with that pixel as the reference.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QString>

#include "engine/core/bitmap.h"
#include "engine/core/colour_text.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/controls/preview_image.h"

namespace zelu::gui {

class WhiteBalanceDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // picture: loaded, not empty.
  WhiteBalanceDialog(Bitmap picture, QWidget* parent = nullptr);

  // The reference colour as colour text; empty while it is the untouched middle grey.
  QString ChosenColourText() const;

 private:
  void ShowSourcePoint(QPoint position);
  void PickSourcePoint(QPoint position);
  void ShowResultPoint(QPoint position);
  void ZoomSource(double scale);
  void ShowHelp();
  void AdjustRgb();
  // The reference becomes colour and the result view shows the correction with it.
  void SetReference(Rgb colour);
  // The result view shows the preview corrected with colour.
  void ShowCorrected(Rgb colour);
  // The picture pixel under position of the source view.
  QPoint SourcePixel(QPoint position) const;
  QString PointText(QPoint pixel, Rgb colour) const;

  Bitmap picture_;
  // The picture fitted into the result box.
  Bitmap preview_;
  Rgb reference_;
  PreviewImage* source_view_;
  PreviewImage* result_view_;
  QLabel* source_point_;
  QLabel* result_point_;
  QFrame* colour_under_mouse_;
  QFrame* reference_panel_;
};

// Loads picture and lets the user pick the reference colour on it. Returns the colour
// text, or an empty text when the picture cannot be read (nothing is shown then), the user
// cancels or no pixel was picked.
QString PickWhiteBalance(const QString& picture, QWidget* parent);

}  // namespace zelu::gui
