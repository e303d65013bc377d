// The dialogs behind the combination dialog's action buttons: each gives the scheme text of
// one action (display part, "$#,", command), empty when cancelled. Tests put others in their
// place.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>

#include "engine/core/ini_file.h"

namespace zelu::gui {

class ActionDialogs {
 public:
  virtual ~ActionDialogs() = default;
  // Whether there is a dialog for code; its button waits, disabled, until there is.
  virtual bool Has(int code) const = 0;
  virtual QString Open(int code, QWidget* parent) = 0;
};

// The window's own dialogs, on its settings; first_picture is the sample the white-balance
// page picks its colour on and the add-text and watermark dialogs preview on.
class WindowActionDialogs : public ActionDialogs {
 public:
  WindowActionDialogs(IniFile& settings, QString first_picture)
      : settings_(settings), first_picture_(std::move(first_picture)) {}

  bool Has(int code) const override;
  QString Open(int code, QWidget* parent) override;

 private:
  IniFile& settings_;
  QString first_picture_;
};

}  // namespace zelu::gui
