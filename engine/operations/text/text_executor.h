// The add-text executor (t=4): draws the command's text into the working bitmap.
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

// Expands the text's tokens (sequence number 1 in two digits), draws it with
// DrawTextBlock and runs the finishing step. An empty expanded text leaves the picture
// unchanged and unsaved. A malformed field or a text that cannot be rendered throws (the
// run loop goes on with the next command).
void RunAddText(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
