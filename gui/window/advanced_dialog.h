// "TfmBatchAdvance": the save settings of the main window's Batch record (quality level,
// resize method, JPEG only, keep time, keep EXIF, name clash, shrink on load).
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "engine/batch/batch_info.h"
#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class AdvancedDialog : public FramelessDialog {
  Q_OBJECT

 public:
  explicit AdvancedDialog(const BatchInfo& info, QWidget* parent = nullptr);

  // info with the controls' values copied in.
  BatchInfo Edited(BatchInfo info) const;

  // Opens the dialog on info; OK copies the controls back and returns true; cancel
  // changes nothing.
  static bool Run(BatchInfo& info, QWidget* parent);

 private:
  void ShowQualityName(int level);

  QSlider* quality_;
  QLabel* quality_name_;
  QComboBox* resize_method_;
  QCheckBox* save_to_jpeg_;
  QCheckBox* keep_update_time_;
  QCheckBox* save_exif_;
  QButtonGroup* name_clash_;
  QCheckBox* shrink_on_load_;
};

}  // namespace zelu::gui
