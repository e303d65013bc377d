/*
 * Maps an operation code to its settings dialog through two switches: one answers whether a dialog
 * exists, the other runs it and hands back its text.
 */
#include "gui/window/operation_dialogs.h"

#include "engine/operations/operation_code.h"
#include "gui/operations/compress/compress_dialog.h"
#include "gui/operations/convert/convert_dialog.h"
#include "gui/operations/rotate/rotate_dialog.h"
#include "gui/operations/text/add_text_dialog.h"
#include "gui/operations/watermark/watermark_dialog.h"

namespace zelu::gui {

// The cases here must match those of RunOperationDialog. A code listed only here would get a
// button whose click returns empty text, just like a cancelled dialog.
bool HasOperationDialog(int code) {
  switch (static_cast<OperationCode>(code)) {
    case OperationCode::kCompress:
    case OperationCode::kConvert:
    case OperationCode::kRotate:
    case OperationCode::kAddText:
    case OperationCode::kWatermark:
      return true;
    default:
      return false;
  }
}

QString RunOperationDialog(int code, IniFile& settings, const QString& sample, QWidget* parent) {
  switch (static_cast<OperationCode>(code)) {
    case OperationCode::kCompress:
      return CompressDialog::Run(settings, false, parent);
    case OperationCode::kConvert:
      return ConvertDialog::Run(settings, parent);
    case OperationCode::kRotate:
      return RotateDialog::Run(settings, false, parent);
    case OperationCode::kAddText:
      return AddTextDialog::Run(settings, sample, parent);
    case OperationCode::kWatermark:
      return WatermarkDialog::Run(settings, sample, parent);
    default:
      // A code without a dialog yields an empty string, which the main window takes as nothing to
      // run.
      return {};
  }
}

}  // namespace zelu::gui
