// Executor of the watermark (code 5).
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

// The run-state key of the watermark's per-run set-up.
inline constexpr int kWatermarkRunStateKey = 5;

// The first watermark command of a run fixes the stamp file, sample width and effects for
// the whole run; every command reads its own size and position. The stamp is loaded and
// built for every picture at its scaled size; when it does not load, the stamp built for
// the previous picture is drawn (nothing on the first). A field that is not a number
// throws CommandValueError, ending the command for this picture without saving.
void RunWatermark(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
