#include "operations/standard_executors.h"

#include "operations/enhance/apply_enhancement.h"
#include "operations/enhance/enhancement_filters.h"
#include "operations/watermark/apply_watermark.h"
#include "operations/white_balance/apply_white_balance.h"

namespace zelu {

void RegisterStandardExecutors(ExecutorRegistry& registry) {
  // Each operation adds its codes here as it is built; codes without an executor do
  // nothing, like codes outside the catalogue.
  for (const int code : EnhancementCodes()) registry.Register(code, ApplyEnhancement);
  registry.Register(5, ApplyWatermark);
  registry.Register(56, ApplyWhiteBalance);
}

}  // namespace zelu
