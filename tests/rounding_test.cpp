#include "engine/core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelu {
namespace {

TEST(RoundHalfEven, LongDoubleKeepsItsPrecisionUntilRounded) {
  if (std::numeric_limits<long double>::digits < 64) GTEST_SKIP() << "long double is double here";
  // 2^-60 is below double's precision at these magnitudes: as doubles the values below
  // would be exact halves and round the other way.
  const long double tiny = std::ldexp(1.0L, -60);
  const struct {
    long double value;
    long long rounded;
  } cases[] = {
      {3.5L - tiny, 3}, {2.5L + tiny, 3}, {-3.5L + tiny, -3}, {-2.5L - tiny, -3},
      {2.5L, 2},        {3.5L, 4},        {-2.5L, -2},        {-3.5L, -4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace zelu
