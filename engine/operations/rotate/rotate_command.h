// The rotate command (t=3): its fields, the writer that makes the dialog's scheme text
// from them and the reader the executor uses.
#pragma once

#include <string>

#include "engine/core/command_text.h"

namespace zelu {

struct RotateCommand {
  int type = 0;          // Type: the turn, 0 to 4
  bool lossless = true;  // UnLoss: a JPEG is turned without re-encoding when it can be
  bool operator==(const RotateCommand&) const = default;
};

// 左旋90°$#,t=3,Type=0,UnLoss=1; a type outside 0 to 3 is shown as "上下翻转".
std::string WriteRotateCommand(const RotateCommand& command);

// A Type that is no integer throws CommandValueError; UnLoss asks for the lossless turn
// only when it is 1.
RotateCommand ReadRotateCommand(const OperationCommand& command);

}  // namespace zelu
