// The watermark's size control: slider positions 10 up to a maximum stand for v percent
// up to 100 and 2v - 100 percent above, so sizes above 100 % are even.
#pragma once

namespace zelu {

inline constexpr int kSizeSliderMin = 10;
inline constexpr int kDialogSizeSliderMax = 450;  // 800 %
inline constexpr int kRunSizeSliderMax = 950;     // 1 800 %

// The position showing percent: percent itself up to 100, (percent - 100) div 2 + 100
// above, held to kSizeSliderMin..max_position.
int SizeSliderPosition(int percent, int max_position);

// The percent a position stands for.
int SizeSliderPercent(int position);

// The percent a stamp designed at size percent is built at on a picture scale times as
// wide as the sample: nearest(size * scale) set on the run's slider.
int RunStampPercent(int size, double scale);

}  // namespace zelu
