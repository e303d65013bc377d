// "TfmBatchRotate": the turn and, in the full form, the lossless JPEG turn. Section
// "BatRotate" of Zelu2.ini.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QString>

#include "engine/core/ini_file.h"
#include "engine/operations/rotate/rotate_settings.h"
#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class RotateDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // The extra height of the turns' group in the reduced form, where the check box is hidden.
  static constexpr int kReducedFormGrowth = 22;

  // settings.reduced_form: the combination's form, without the lossless check box.
  RotateDialog(const RotateSettings& settings, QWidget* parent = nullptr);

  RotateSettings Settings() const;

  // Opens the dialog on the BatRotate section of settings; on OK writes both keys back and
  // returns the scheme text, else returns an empty text and changes nothing.
  static QString Run(IniFile& settings, bool reduced_form, QWidget* parent);

 private:
  RotateSettings opened_;
  QButtonGroup* turns_;
  QCheckBox* lossless_;
};

}  // namespace zelu::gui
