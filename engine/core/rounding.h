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

namespace zelu {

// numerator / denominator (denominator > 0) to the nearest integer, a half to the even
// neighbour, computed exactly in integers.
inline long long RoundHalfEvenDiv(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  long long remainder = numerator % denominator;
  if (remainder < 0) {  // floor division
    --quotient;
    remainder += denominator;
  }
  const long long twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace zelu
