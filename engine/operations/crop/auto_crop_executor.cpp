#include "operations/crop/auto_crop_executor.h"

#include "operations/crop/crop_to_ratio.h"

namespace zelu {

bool RunAutoCrop(ExecutorContext& context, const OperationCommand& command, bool is_last) {
  const int height = ToInt(command.Value("h"));
  const int width = ToInt(command.Value("w"));
  CropToRatio(context.bitmap(), width, height, true);
  return context.Finish();
}

}  // namespace zelu
