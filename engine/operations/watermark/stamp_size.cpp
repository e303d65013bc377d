/*
 * Converts between percent and slider position; a run's percent goes through both directions, so
 * it lands on a value the slider can show.
 */
#include "engine/operations/watermark/stamp_size.h"

#include <algorithm>

#include "engine/core/rounding.h"

namespace zelu {

int SizeSliderPosition(int percent, int max_position) {
  const int position = percent <= 100 ? percent : (percent - 100) / 2 + 100;
  return std::clamp(position, kSizeSliderMin, max_position);
}

int SizeSliderPercent(int position) { return position <= 100 ? position : 2 * position - 100; }

int RunStampPercent(int size, double scale) {
  // Held to the slider's range before it is narrowed to int.
  const double wanted = std::clamp(size * scale, 0.0, 2.0 * kRunSizeSliderMax);
  // For example 151 becomes position 125 and so 150 percent, while 5 is raised to 10.
  return SizeSliderPercent(
      SizeSliderPosition(static_cast<int>(RoundHalfEven(wanted)), kRunSizeSliderMax));
}

}  // namespace zelu
