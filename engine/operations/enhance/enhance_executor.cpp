#include "engine/operations/enhance/enhance_executor.h"

#include "engine/operations/enhance/enhancement_filters.h"

namespace zelu {

bool RunEnhancement(ExecutorContext& context, const OperationCommand&, bool is_last) {
  if (!RunEnhancementFilter(context.code(), context.bitmap())) return false;
  return context.Finish();
}

}  // namespace zelu
