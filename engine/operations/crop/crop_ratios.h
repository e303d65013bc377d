// The ratio menu of the auto-crop action and the command each item adds.
#pragma once

#include <span>
#include <string_view>

#include "engine/operations/crop/auto_crop_command.h"

namespace zelu {

struct CropRatioItem {
  std::string_view caption;
  std::string_view hint;  // the ratio, "w:h"
  bool separator_after = false;
};

std::span<const CropRatioItem> CropRatioMenu();

// w 16 and h 9 for the hint "16:9": the trimmed text before ":" and the trimmed text of up
// to six characters after it; a part that is not a number counts as 10000.
AutoCropCommand AutoCropForHint(std::string_view hint);

}  // namespace zelu
