// The convert command (t=2): its field, the writer that makes the dialog's scheme text
// from it and the reader the executor uses.
#pragma once

#include <string>

#include "engine/core/command_text.h"

namespace zelu {

struct ConvertCommand {
  int type = 1;  // Type: the index of the output format; JPEG when none was chosen yet
  bool operator==(const ConvertCommand&) const = default;
};

// JPEG$#,t=2,Type=1 for index 1; empty (nothing runs) for an index outside the format
// list, such as -1 when no format is selected.
std::string WriteConvertCommand(const ConvertCommand& command);

// A Type that is no integer throws CommandValueError.
ConvertCommand ReadConvertCommand(const OperationCommand& command);

}  // namespace zelu
