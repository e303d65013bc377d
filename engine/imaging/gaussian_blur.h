// Gaussian blur of a grey plane with integer weights: a row pass, then a column pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/imaging/plane.h"

namespace zelu {

// nearest(g(d) * 65536 / sum of g) with g(d) = exp(-d^2 / (2 deviation^2)) over
// -100 <= d <= 100, trimmed to the widest d whose weight is not 0; entry i is d = i - reach.
std::vector<int> GaussianWeights(double deviation);

// Every value becomes (sum of w(d) * P(i + d) + 32768) >> 16 along the rows, then along
// the columns; positions beyond either end take the end value.
void GaussianBlur(Plane<std::uint8_t>& plane, const std::vector<int>& weights);

}  // namespace zelu
