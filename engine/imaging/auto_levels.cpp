/*
 * Stretches the three channels with separate curves, so the colour balance may shift.
 */
#include "engine/imaging/auto_levels.h"

#include "engine/imaging/enhance_tables.h"
#include "engine/imaging/pixel_tables.h"

namespace zelu {

void AutoLevels(Bitmap& bitmap) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(bitmap.width()) * bitmap.height();
  // One threshold serves the three histograms, as they count the same number of pixels.
  const std::uint32_t threshold = TailThreshold(pixels);
  const std::array<Histogram, 3> histograms = CountChannels(bitmap);
  std::array<ChannelTable, 3> curves;
  for (int k = 0; k < 3; ++k) curves[k] = StretchCurve(histograms[k], threshold);
  ApplyChannelTables(bitmap, curves);
}

}  // namespace zelu
