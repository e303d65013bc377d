// Executor of the one-click enhancements (codes 31 to 38, 51 to 55 and 57).
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

// Runs the filter of the context's code on the working bitmap, then the finishing step.
// A code without a filter does nothing: the picture stays as it was and nothing is saved.
void RunEnhancement(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
