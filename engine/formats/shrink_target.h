// The size a shrunk read has to reach, shared by the readers that can read small.
#pragma once

#include <cstdlib>

#include "engine/formats/jpeg_load.h"

namespace zelu {

// Sides times eighths / 8, rounded up as the DCT scaling rounds.
inline UprightSize ShrinkTarget(UprightSize full, int eighths) {
  const auto side = [eighths](int length) {
    return static_cast<int>((static_cast<long long>(length) * eighths + 7) / 8);
  };
  return {side(full.width), side(full.height)};
}

// Within 2 %: thumbnails are made by scaling the picture, with rounding.
inline bool SameShape(UprightSize a, UprightSize b) {
  const long long left = static_cast<long long>(a.width) * b.height;
  const long long right = static_cast<long long>(b.width) * a.height;
  return std::llabs(left - right) * 50 <= (left > right ? left : right);
}

}  // namespace zelu
