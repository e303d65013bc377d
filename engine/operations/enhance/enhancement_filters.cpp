#include "operations/enhance/enhancement_filters.h"

#include <algorithm>
#include <array>

#include "imaging/auto_contrast.h"
#include "imaging/auto_levels.h"
#include "imaging/black_white.h"
#include "imaging/colour_equalize.h"
#include "imaging/defog.h"
#include "imaging/digital_light.h"
#include "imaging/exposure_fix.h"
#include "imaging/fill_light.h"
#include "imaging/median_denoise.h"
#include "imaging/negative.h"
#include "imaging/sharpen_auto.h"
#include "imaging/vintage.h"

namespace zelu {

namespace {

struct Enhancement {
  int code;
  void (*run)(Bitmap&);
};

// A filter that reports failure (sharpening without memory, equalising an empty
// picture) has left the picture as it was; the batch goes on to the output step anyway.
constexpr std::array<Enhancement, 14> kEnhancements = {{
    {31, [](Bitmap& b) { SharpenAuto(b); }},
    {32, Denoise},
    {33, [](Bitmap& b) { Defog(b, 50); }},
    {34, [](Bitmap& b) { ExposureFix(b, false, 40, true); }},
    {35, [](Bitmap& b) { ExposureFix(b, true, 30, true); }},
    {36, Vintage},
    {37, BlackWhite},
    {38, Negative},
    {51, AutoFillLight},
    {52, [](Bitmap& b) { DigitalLight(b, 10); }},
    {53, [](Bitmap& b) { DigitalLight(b, -10); }},
    {54, AutoLevels},
    {55, [](Bitmap& b) { ColorEqualize(b); }},
    {57, AutoContrast},
}};

constexpr std::array<int, kEnhancements.size()> kCodes = [] {
  std::array<int, kEnhancements.size()> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = kEnhancements[i].code;
  return codes;
}();

}  // namespace

std::span<const int> EnhancementCodes() { return kCodes; }

bool RunEnhancementFilter(int code, Bitmap& bitmap) {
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
