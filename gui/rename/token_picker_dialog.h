// "TfmRenameMeta" (照片插入项): a tree of the file, picture and EXIF tokens that a rename
// template or a drawn text can hold; the chosen entry comes back as its token.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <functional>

#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class TokenPickerDialog : public FramelessDialog {
  Q_OBJECT

 public:
  explicit TokenPickerDialog(QWidget* parent = nullptr);

  // The token of the selected entry ("<原文件名>", "<图像:宽度>", "<EXIF:焦距>"); empty
  // while a group or nothing is selected.
  QString Token() const;

  // Opens the picker; the chosen token, or an empty text when cancelled.
  static QString Pick(QWidget* parent);

 public slots:
  // Closes with the selected entry, or says that a group is not a token and stays open.
  void accept() override;

 private:
  QTreeWidget* items_;
};

// Picks a template token; empty when cancelled.
using TokenPicker = std::function<QString(QWidget* parent)>;

// The picker that the template boxes' insert buttons open: TokenPickerDialog::Pick unless
// a test has put another in its place.
QString PickToken(QWidget* parent);
// An empty picker puts the dialog back.
void SetTokenPicker(TokenPicker pick);

}  // namespace zelu::gui
