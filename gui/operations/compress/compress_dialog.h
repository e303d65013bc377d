// "TfmBatchCompress": the long side, percent or width and height of the result and, in the
// full form, the JPEG quality and size limit. Section "BatCompress" of Zelu2.ini.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <array>

#include "engine/core/ini_file.h"
#include "engine/operations/compress/compress_settings.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/operations/compress/size_limit_group.h"

namespace zelu::gui {

class CompressDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // settings.resize_only: the combination's "缩放" form, without quality and limit.
  CompressDialog(const CompressSettings& settings, QWidget* parent = nullptr);

  // The controls' values (the settings the dialog opened with, as edited).
  CompressSettings Settings() const;

  // Opens the dialog on the BatCompress section of settings; on OK writes the section back
  // and returns the scheme text, else returns an empty text and changes nothing.
  static QString Run(IniFile& settings, bool resize_only, QWidget* parent);

 private:
  // Only the boxes of the chosen size type take input.
  void EnableChosenSizeBoxes();

  CompressSettings opened_;
  QButtonGroup* size_type_;
  QComboBox* max_side_;
  QLineEdit* max_px_;
  QLineEdit* scale_;
  QSpinBox* width_;
  QSpinBox* height_;
  QSlider* quality_;
  QCheckBox* limit_on_;
  SizeLimitGroup* limit_;
  // The boxes of each size type, by SizeType.
  std::array<QList<QWidget*>, 3> size_boxes_;
};

}  // namespace zelu::gui
