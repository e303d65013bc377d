// "TfmRGBAdj": fine adjustment of the white-balance reference colour with three bars. A bar
// stands at 255 minus its channel, so pulling a bar right darkens the reference.
#pragma once

#include <QLabel>
#include <QSlider>
#include <array>

#include "engine/core/colour_text.h"
#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class RgbAdjustDialog : public FramelessDialog {
  Q_OBJECT

 public:
  RgbAdjustDialog(Rgb reference, QWidget* parent = nullptr);

  // The reference the bars stand for.
  Rgb Colour() const;

 signals:
  // A bar moved; the owner shows the correction with colour.
  void ColourChanged(zelu::Rgb colour);

 private:
  void ShowBarPositions();

  // Red, green, blue.
  std::array<QSlider*, 3> bars_;
  std::array<QLabel*, 3> labels_;
};

}  // namespace zelu::gui
