// The convert executor (t=2): the last command saves the picture in the format of Type.
#pragma once

#include "engine/batch/executor.h"
#include "engine/core/command_text.h"

namespace zelu {

void RunConvert(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
