#include "engine/operations/enhance/enhancement_filters.h"

#include "engine/imaging/median_denoise.h"
#include "engine/operations/catalogue.h"

namespace zelu {

// A filter that reports failure (sharpening without memory, equalising an empty
// picture) has left the picture as it was; the batch goes on to the output step anyway.
bool RunEnhancementFilter(OperationCode code, Bitmap& bitmap) {
  const CatalogueRow* row = FindCatalogueRow(static_cast<int>(code));
  if (row == nullptr || row->enhancement == nullptr) return false;
  row->enhancement(bitmap);
  return true;
}

void Denoise(Bitmap& bitmap) {
  if (bitmap.width() < 800 && bitmap.height() < 800) {
    MedianDenoise3(bitmap, true);
  } else {
    MedianDenoise5(bitmap, true);
  }
}

}  // namespace zelu
