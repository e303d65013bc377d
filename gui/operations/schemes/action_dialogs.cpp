#include "gui/operations/schemes/action_dialogs.h"

#include "engine/operations/operation_code.h"
#include "gui/operations/compress/compress_dialog.h"

namespace zelu::gui {

bool WindowActionDialogs::Has(int code) const {
  return code == static_cast<int>(OperationCode::kCompress);
}

QString WindowActionDialogs::Open(int code, QWidget* parent) {
  // The combination's resize step: the compress dialog without quality and limit.
  if (code == static_cast<int>(OperationCode::kCompress))
    return CompressDialog::Run(settings_, true, parent);
  return {};
}

}  // namespace zelu::gui
