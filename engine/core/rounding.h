// The rounding every byte-exact formula uses: to the nearest integer, a half to the even
// neighbour.
#pragma once

#include <cmath>
#include <concepts>

namespace zelu {

namespace rounding_detail {

template <std::floating_point Real>
long long RoundHalfEven(Real x) {
  const Real floor = std::floor(x);
  const Real diff = x - floor;
  long long result = static_cast<long long>(floor);
  if (diff > Real{0.5} || (diff == Real{0.5} && (result % 2 != 0))) ++result;
  return result;
}

}  // namespace rounding_detail

inline long long RoundHalfEven(double x) { return rounding_detail::RoundHalfEven(x); }
// For a value that must keep long double's precision until it is rounded.
inline long long RoundHalfEven(long double x) { return rounding_detail::RoundHalfEven(x); }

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
