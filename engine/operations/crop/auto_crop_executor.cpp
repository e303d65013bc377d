#include "engine/operations/crop/auto_crop_executor.h"

#include "engine/operations/crop/auto_crop_command.h"
#include "engine/operations/crop/crop_to_ratio.h"

namespace zelu {

bool RunAutoCrop(ExecutorContext& context, const OperationCommand& command, bool is_last) {
  const AutoCropCommand ratio = ReadAutoCropCommand(command);
  CropToRatio(context.bitmap(), ratio.width, ratio.height, true);
  return context.Finish();
}

}  // namespace zelu
