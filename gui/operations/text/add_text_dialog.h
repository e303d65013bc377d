// "TfmBatchWord" (批量添加文字): the text template with its tokens, font, style, alignment,
// effects and anchor, drawn live on the sample picture exactly as a run draws it. Section
// "BatchWord" of Zelu2.ini.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QString>
#include <QToolButton>
#include <string>

#include "engine/core/bitmap.h"
#include "engine/core/ini_file.h"
#include "engine/operations/text/text_command.h"
#include "engine/operations/text/text_settings.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/controls/preview_image.h"
#include "gui/controls/position_picture.h"

namespace zelu::gui {

class AddTextDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // sample: the picture the text is laid out on; one that cannot be read gives a white
  // picture of the screen's size.
  AddTextDialog(const TextSettings& settings, const QString& sample, QWidget* parent = nullptr);

  TextSettings Settings() const;
  // The command OK gives: the settings with the chosen face and the sample's width.
  TextCommand Command() const;

  // Opens the dialog on the BatchWord section of settings; on OK writes the section back
  // and returns the bare command, else returns an empty text and changes nothing.
  static QString Run(IniFile& settings, const QString& sample, QWidget* parent);

 protected:
  // Remembers the template's caret and selection at every key and mouse release.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* NewPreviewPanel(const QString& sample);
  QGroupBox* NewTextGroup();
  QGroupBox* NewFontGroup(const TextSettings& settings);
  QGroupBox* NewPositionGroup();
  QGroupBox* NewEffectsGroup();
  void RefreshOnEveryChange();
  // Draws the command on a copy of the clean preview, as the run draws it on a picture.
  void RefreshPreview();
  void ShowPosition(int code);
  void InsertToken();
  void PickColour(ColourValue& colour, QToolButton* panel);
  void EnableEffectAmounts();

  TextSettings opened_;
  std::string sample_path_;
  std::string sample_name_;  // without its extension, for "<原文件名>"
  int sample_width_ = 0;
  // The sample fitted into the preview panel, without the text.
  Bitmap clean_;
  // The template last drawn and its tokens filled in.
  std::string expanded_template_;
  std::string expanded_text_;
  int caret_ = 0;
  int selection_length_ = 0;
  ColourValue font_colour_;
  ColourValue shadow_colour_;

  QPlainTextEdit* template_;
  PositionPicture* position_;
  QLabel* position_label_;
  QSpinBox* offset_x_;
  QSpinBox* offset_y_;
  QComboBox* font_name_;
  QComboBox* font_size_;
  QToolButton* bold_;
  QToolButton* italic_;
  QToolButton* underline_;
  QToolButton* strike_out_;
  QButtonGroup* alignments_;
  QToolButton* font_colour_panel_;
  QCheckBox* smooth_;
  QCheckBox* transparency_on_;
  QSpinBox* transparency_;
  QCheckBox* rotate_on_;
  QSpinBox* rotation_;
  QCheckBox* hollow_;
  QCheckBox* shadow_;
  QSpinBox* shadow_x_;
  QSpinBox* shadow_y_;
  QToolButton* shadow_colour_panel_;
  PreviewImage* preview_;
};

}  // namespace zelu::gui
