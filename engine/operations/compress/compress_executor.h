// The compress executor (t=1 and t=101: resize, then save with a JPEG quality and an
// optional file-size limit) and the size-limit executor (t=7).
#pragma once

#include <optional>

#include "batch/executor.h"
#include "core/command_text.h"
#include "operations/compress/size_fits.h"

namespace zelu {

// The size part of a compress command: Size and px.
struct ResizeRequest {
  int mode = 0;    // Size: 0 limit one side, 1 percent, 2 width and height
  int number = 0;  // N: pixel limit, percent or width
  int second = 0;  // side index (mode 0) or height (mode 2)
};

// Nothing when the command asks for no resize at all (N of 0, or a mode outside 0 to 2):
// such a command does nothing, not even save. A Size that is no integer throws
// CommandValueError.
std::optional<ResizeRequest> ReadResizeRequest(const OperationCommand& command);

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

bool RunCompress(ExecutorContext& context, const OperationCommand& command, bool is_last);
bool RunSizeLimit(ExecutorContext& context, const OperationCommand& command, bool is_last);

}  // namespace zelu
