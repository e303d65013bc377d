/*
 * Maps an action's code to the dialog that sets it up and passes that dialog's text back
 * unchanged. Codes that need their own form here are caught in the switch; the rest go to
 * RunOperationDialog. Has is meant to be asked first, as the combination dialog does when it
 * enables its buttons.
 */
#include "gui/operations/schemes/action_dialogs.h"

#include <QCoreApplication>

#include "engine/operations/operation_code.h"
#include "engine/schemes/extra_options.h"
#include "gui/operations/compress/compress_dialog.h"
#include "gui/operations/rotate/rotate_dialog.h"
#include "gui/operations/schemes/extra_options_dialog.h"
#include "gui/window/operation_dialogs.h"

namespace zelu::gui {

// Size limit and white balance are answered here; compress and rotate, though Open handles them
// itself, rest on HasOperationDialog.
bool WindowActionDialogs::Has(int code) const {
  const auto operation = static_cast<OperationCode>(code);
  return operation == OperationCode::kSizeLimit || operation == OperationCode::kWhiteBalance ||
         HasOperationDialog(code);
}

QString WindowActionDialogs::Open(int code, QWidget* parent) {
  switch (static_cast<OperationCode>(code)) {
    case OperationCode::kCompress:
      // The combination's resize step: the compress dialog without quality and limit.
      return CompressDialog::Run(settings_, true, parent);
    case OperationCode::kRotate:
      return RotateDialog::Run(settings_, true, parent);
    case OperationCode::kSizeLimit:
      return ExtraOptionsDialog::Run(
          settings_, static_cast<int>(ExtraOptionsPage::kSizeLimit), first_picture_,
          QCoreApplication::translate("zelu::gui::WindowActionDialogs", "JPEG限制大小"), parent);
    case OperationCode::kWhiteBalance:
      return ExtraOptionsDialog::Run(
          settings_, static_cast<int>(ExtraOptionsPage::kWhiteBalance), first_picture_,
          QCoreApplication::translate("zelu::gui::WindowActionDialogs", "白平衡"), parent);
    default:
      // The others open as from the tool bar.
      return RunOperationDialog(code, settings_, first_picture_, parent);
  }
}

}  // namespace zelu::gui
