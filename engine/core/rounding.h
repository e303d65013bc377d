// The rounding every byte-exact formula uses: to the nearest integer, a half to the even
// neighbour.
#pragma once

#include <cmath>

namespace zelu {

inline long long RoundHalfEven(double x) {
  const double floor = std::floor(x);
  const double diff = x - floor;
  long long result = static_cast<long long>(floor);
  if (diff > 0.5 || (diff == 0.5 && (result % 2 != 0))) ++result;
  return result;
}

}  // namespace zelu
