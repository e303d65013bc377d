#include "engine/operations/enhance/enhancement_filters.h"

#include <algorithm>
#include <array>

#include "engine/imaging/auto_contrast.h"
#include "engine/imaging/auto_levels.h"
#include "engine/imaging/black_white.h"
#include "engine/imaging/colour_equalize.h"
#include "engine/imaging/defog.h"
#include "engine/imaging/digital_light.h"
#include "engine/imaging/exposure_fix.h"
#include "engine/imaging/fill_light.h"
#include "engine/imaging/median_denoise.h"
#include "engine/imaging/negative.h"
#include "engine/imaging/sharpen_auto.h"
#include "engine/imaging/vintage.h"

namespace zelu {

namespace {

struct Enhancement {
  OperationCode code;
  void (*run)(Bitmap&);
};

using C = OperationCode;

// A filter that reports failure (sharpening without memory, equalising an empty
// picture) has left the picture as it was; the batch goes on to the output step anyway.
constexpr std::array<Enhancement, 14> kEnhancements = {{
    {C::kAutoSharpen, [](Bitmap& b) { SharpenAuto(b); }},
    {C::kDenoise, Denoise},
    {C::kDefog, [](Bitmap& b) { Defog(b, 50); }},
    {C::kUnderExposure, [](Bitmap& b) { ExposureFix(b, false, 40, true); }},
    {C::kOverExposure, [](Bitmap& b) { ExposureFix(b, true, 30, true); }},
    {C::kVintage, Vintage},
    {C::kBlackWhite, BlackWhite},
    {C::kNegative, Negative},
    {C::kFillLight, AutoFillLight},
    {C::kBrighten, [](Bitmap& b) { DigitalLight(b, 10); }},
    {C::kDarken, [](Bitmap& b) { DigitalLight(b, -10); }},
    {C::kAutoLevels, AutoLevels},
    {C::kColourEqualize, [](Bitmap& b) { ColorEqualize(b); }},
    {C::kAutoContrast, AutoContrast},
}};

}  // namespace

bool RunEnhancementFilter(OperationCode code, Bitmap& bitmap) {
  const auto found = std::find_if(kEnhancements.begin(), kEnhancements.end(),
                                  [code](const Enhancement& e) { return e.code == code; });
  if (found == kEnhancements.end()) return false;
  found->run(bitmap);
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
