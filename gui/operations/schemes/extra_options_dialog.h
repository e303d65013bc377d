// The combination's extra options: the rotate dialog's form showing one other page, the JPEG
// size limit or the white balance. Section "BatCombine" of Zelu2.ini.
#pragma once

#include <QButtonGroup>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <functional>

#include "engine/core/ini_file.h"
#include "engine/schemes/extra_options.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/operations/compress/size_limit_group.h"

namespace zelu::gui {

// Picks the white of picture; its colour text, empty when nothing was picked.
using WhiteBalancePicker = std::function<QString(const QString& picture, QWidget* parent)>;

class ExtraOptionsDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // settings.page is the page shown; title names it in the window and the caption strip.
  ExtraOptionsDialog(const ExtraOptionsSettings& settings, const QString& first_picture,
                     const QString& title, WhiteBalancePicker pick, QWidget* parent = nullptr);

  ExtraOptionsSettings Settings() const;

  // The picker Run hands its dialogs: PickWhiteBalance unless a test puts another in its
  // place; without one the colour panel picks nothing.
  static void SetWhiteBalancePicker(WhiteBalancePicker pick);

  // Opens the dialog on page (1 size limit, 3 white balance) with the BatCombine section of
  // settings; on OK writes that page's keys back and returns its scheme text, else (or for
  // another page) returns an empty text and changes nothing.
  static QString Run(IniFile& settings, int page, const QString& first_picture,
                     const QString& title, QWidget* parent);

 private:
  QWidget* NewWhiteBalancePage();
  void PickWhite();
  void ShowWhite(ColourValue colour);
  void EnableColourPanel();

  ExtraOptionsSettings opened_;
  QString first_picture_;
  WhiteBalancePicker pick_;
  QTabWidget* pages_;
  SizeLimitGroup* limit_;
  QButtonGroup* white_modes_;
  QPushButton* colour_panel_;
  ColourValue white_;
};

}  // namespace zelu::gui
