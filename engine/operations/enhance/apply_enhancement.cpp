/*
 * Runs the filter belonging to the context's code; without one it returns false and skips the
 * finish, otherwise Finish decides the result.
 */
#include "operations/enhance/apply_enhancement.h"

#include "operations/enhance/enhancement_filters.h"

namespace zelu {

bool ApplyEnhancement(ExecutorContext& context, const OperationCommand&, bool is_last) {
  if (!RunEnhancementFilter(context.code(), context.bitmap())) return false;
  return context.Finish(is_last);
}

}  // namespace zelu
