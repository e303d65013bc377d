#include "gui/window/operation_dialogs.h"

#include "engine/operations/operation_code.h"
#include "gui/operations/compress/compress_dialog.h"

namespace zelu::gui {

bool HasOperationDialog(int code) { return code == static_cast<int>(OperationCode::kCompress); }

QString RunOperationDialog(int code, IniFile& settings, QWidget* parent) {
  if (code == static_cast<int>(OperationCode::kCompress))
    return CompressDialog::Run(settings, false, parent);
  return {};
}

}  // namespace zelu::gui
