// Executor of the demonstration operation (code 60): lightens the picture by Level.
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

void RunDemo(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
