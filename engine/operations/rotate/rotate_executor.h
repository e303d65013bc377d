// The rotate executor (t=3): turns or mirrors the picture; as the only command it turns
// a JPEG file losslessly when asked and able to, else the pixels, and saves.
#pragma once

#include "engine/batch/executor.h"
#include "engine/core/command_text.h"

namespace zelu {

void RunRotate(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
