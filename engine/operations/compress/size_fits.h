// The two fits that turn a size setting into a target width and height.
#pragma once

#include <optional>

namespace zelu {

struct TargetSize {
  int width = 0;
  int height = 0;
  bool operator==(const TargetSize&) const = default;
};

// Fits a width x height picture into a box_width x box_height box without enlarging it.
// Nothing for a picture of height 0.
std::optional<TargetSize> LongSideFit(int width, int height, int box_width, int box_height);

// Scales a width x height picture until it fills box_width x box_height on the side that
// reaches the box last, enlarging when needed. Nothing for a picture of height 0 (nor of
// width 0, whose scale has no value).
std::optional<TargetSize> ShortSideFit(int width, int height, int box_width, int box_height);

}  // namespace zelu
