/*
 * Filters the working bitmap by the context's code alone; the command argument is not consulted.
 */
#include "engine/operations/enhance/enhance_executor.h"

#include "engine/operations/enhance/enhancement_filters.h"

namespace zelu {

void RunEnhancement(ExecutorContext& context, const OperationCommand&) {
  if (RunEnhancementFilter(context.code(), context.bitmap())) context.Finish();
}

}  // namespace zelu
