// The auto-crop executor (t=8): crops the picture to the ratio w : h in its own
// orientation and, as the last command, saves it.
#pragma once

#include "engine/batch/executor.h"
#include "engine/core/command_text.h"

namespace zelu {

// A picture that already has the ratio is saved as it is when the command is last, so
// that a scheme ending in a crop never drops pictures silently.
void RunAutoCrop(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
