// "TfmBatchStamp": one watermark picture laid over every picture, designed on a sample
// picture that the dialog previews it on. Section "BatchStamp" of Zelu2.ini and the stamp
// list beside it.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/core/spare_cores.h"
#include "engine/core/colour_text.h"
#include "engine/core/ini_file.h"
#include "engine/operations/watermark/build_stamp.h"
#include "engine/operations/watermark/watermark_command.h"
#include "engine/operations/watermark/watermark_settings.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/controls/preview_image.h"
#include "gui/controls/position_picture.h"

namespace zelu::gui {

class WatermarkDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // The preview's panel; the sample is shown fitted into it less kPreviewMargin each way.
  static constexpr QSize kPreviewPanel{400, 300};
  static constexpr int kPreviewMargin = 4;

  // stamps: the stamp list as loaded; sample: the loaded sample picture, not empty. The
  // current stamp is selected at once, so the preview is drawn before the dialog shows.
  WatermarkDialog(const WatermarkSettings& settings, std::vector<std::string> stamps,
                  const Bitmap& sample, QWidget* parent = nullptr);

  // The controls' values (the settings the dialog opened with, as edited).
  WatermarkSettings Settings() const;
  // The command of the selected stamp; only while the list has one.
  WatermarkCommand Command() const;
  // The stamp list, a stamp chosen with "选择水印" on top.
  const std::vector<std::string>& Stamps() const { return stamps_; }

  // Opens the dialog on the BatchStamp section of settings and the stamp list beside the
  // settings file, sample loaded (a white screen-sized picture when it cannot be). On OK
  // writes the section and the list and returns the command, else returns an empty text
  // and changes nothing.
  static QString Run(IniFile& settings, const QString& sample, QWidget* parent);

  // OK with an empty stamp list does nothing.
  void accept() override;

 private:
  // Who asks for the stamp: the transparent-colour box keeps its tick, the other
  // controls untick it.
  enum class Caller { kControls, kKeyColourBox };

  void SelectStamp(Caller caller);
  void PickStamp();
  void PickKeyColour(QPoint position);
  void PickShadowColour();
  void ShowSize(int position);
  void ToggleLayout();
  void EnableTickedEffects();
  // The stamp built again from the loaded picture with the mask path of the last build.
  void RebuildStamp();
  void RefreshPreview();
  void ShowKeyColour();

  StampEffects Effects() const;
  StampAttributes Attributes() const;
  // Preview width / sample width.
  double PreviewScale() const;

  // No run goes on while the dialog is open: the stamp's rebuilds may use the other cores.
  OfferedCores idle_cores_{IdleCoresBesideThisThread()};
  WatermarkSettings opened_;
  std::vector<std::string> stamps_;
  int sample_width_;
  // The sample as the preview shows it, without a stamp.
  Bitmap clean_preview_;
  Bitmap stamp_picture_;
  std::string mask_path_;
  // At the stamp's own size, as the stamp preview shows it.
  BuiltStamp full_stamp_;
  // Scaled as the sample is in the preview.
  BuiltStamp preview_stamp_;
  ColourValue key_colour_ = 0xFFFFFF;
  ColourValue shadow_colour_;
  bool advanced_ = false;
  bool picking_key_colour_ = false;

  QListWidget* stamp_list_;
  PreviewImage* stamp_view_;
  QCheckBox* key_on_;
  QLabel* key_text_;
  QSlider* size_;
  QLabel* size_text_;
  PositionPicture* position_;
  QLabel* position_text_;
  QSpinBox* offset_x_;
  QSpinBox* offset_y_;
  QComboBox* mode_;
  QCheckBox* transparency_on_;
  QSpinBox* transparency_;
  QPushButton* advance_;
  QWidget* advanced_panel_;
  QCheckBox* rotate_on_;
  QSpinBox* rotation_;
  QCheckBox* flip_on_;
  QButtonGroup* flip_kind_;
  QCheckBox* shadow_on_;
  QSpinBox* shadow_x_;
  QSpinBox* shadow_y_;
  QPushButton* shadow_panel_;
  PreviewImage* preview_;
};

}  // namespace zelu::gui
