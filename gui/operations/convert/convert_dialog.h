// "TfmBatchConvert": the output format, chosen from the list. Section "BatConvert" of
// Zelu2.ini.
#pragma once

#include <QGroupBox>
#include <QListWidget>
#include <QString>

#include "engine/core/ini_file.h"
#include "engine/operations/convert/convert_settings.h"
#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class ConvertDialog : public FramelessDialog {
  Q_OBJECT

 public:
  ConvertDialog(const ConvertSettings& settings, QWidget* parent = nullptr);

  // The chosen format's index; -1 while none is chosen.
  ConvertSettings Settings() const;

  // Opens the dialog on the BatConvert section of settings; on OK writes the section back
  // and returns the scheme text (empty with no format chosen), else returns an empty text
  // and changes nothing.
  static QString Run(IniFile& settings, QWidget* parent);

 private:
  void ShowChosenFormat();

  QGroupBox* group_;
  QListWidget* formats_;
};

}  // namespace zelu::gui
