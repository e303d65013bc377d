/*
 * Parses the ratio, crops the working bitmap in place and finishes whatever CropToRatio returned,
 * so an uncropped picture still gets the finishing step.
 */
#include "engine/operations/crop/auto_crop_executor.h"

#include "engine/operations/crop/auto_crop_command.h"
#include "engine/operations/crop/crop_to_ratio.h"

namespace zelu {

void RunAutoCrop(ExecutorContext& context, const OperationCommand& command) {
  const AutoCropCommand ratio = ReadAutoCropCommand(command);
  CropToRatio(context.bitmap(), ratio.width, ratio.height, true);
  context.Finish();
}

}  // namespace zelu
