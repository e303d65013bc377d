// The compress executor (t=1 and t=101: resize, then save with a JPEG quality and an
// optional file-size limit) and the size-limit executor (t=7).
#pragma once

#include "engine/batch/executor.h"
#include "engine/core/command_text.h"
#include "engine/operations/compress/compress_command.h"
#include "engine/operations/compress/size_fits.h"

namespace zelu {

// The size a width x height picture is resized to.
TargetSize ResizeTarget(const ResizeRequest& request, int width, int height);

// The JPEG DCT scale (eighths) a picture of this full upright size may be read at when
// the compress command comes first: the smallest of 1/8, 1/4 and 1/2 whose sides stay at
// least twice the target's; 8 (full size) when the target is over half the picture on a
// side, when none of them does, or when the command resizes nothing.
int CompressLoadEighths(const OperationCommand& command, UprightSize full_size);

// Resizes bitmap to target by the method; an unchanged size leaves it as it is. A target
// beyond the pixel limit throws PictureSizeError, a failed filter std::runtime_error.
void ResizeWorkingBitmap(Bitmap& bitmap, TargetSize target, ResizeMethod method);

void RunCompress(ExecutorContext& context, const OperationCommand& command);
void RunSizeLimit(ExecutorContext& context, const OperationCommand& command);

}  // namespace zelu
