/*
 * Binds operation codes to the functions that carry them out. A run finds its executor by code, so
 * several codes may share one function.
 */
#include "operations/standard_executors.h"

#include "operations/compress/compress_executor.h"
#include "operations/convert/convert_executor.h"
#include "operations/crop/auto_crop_executor.h"
#include "operations/enhance/apply_enhancement.h"
#include "operations/enhance/enhancement_filters.h"
#include "operations/rotate/rotate_executor.h"
#include "operations/text/text_executor.h"
#include "operations/watermark/apply_watermark.h"
#include "operations/white_balance/apply_white_balance.h"

namespace zelu {

void RegisterStandardExecutors(ExecutorRegistry& registry) {
  // Codes not registered here do nothing, like codes outside the catalogue.
  registry.Register(1, RunCompress);
  registry.Register(101, RunCompress);
  // Codes 1 and 101 share the compress executor, and each needs its own load-scale entry as well.
  registry.RegisterLoadScale(1, CompressLoadEighths);
  registry.RegisterLoadScale(101, CompressLoadEighths);
  registry.Register(2, RunConvert);
  registry.Register(3, RunRotate);
  registry.Register(4, ExecuteAddText);
  registry.Register(5, ApplyWatermark);
  registry.Register(7, RunSizeLimit);
  registry.Register(8, RunAutoCrop);
  // One function serves the whole enhancement list, so a code added to EnhancementCodes is
  // registered without a change here.
  for (const int code : EnhancementCodes()) registry.Register(code, ApplyEnhancement);
  registry.Register(56, ApplyWhiteBalance);
}

}  // namespace zelu
