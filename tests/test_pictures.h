// Small pictures written by the tests through the codec libraries themselves.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/bitmap.h"

namespace zelu::test {

// A PNG of width x height whose pixel (x, y) is (red, green, blue) = (x * 7 + seed,
// y * 5 + seed, x + y + seed).
void WriteTestPng(const std::string& path, int width, int height, int seed = 0);

// A PNG with an alpha channel holding a 32-bit BGRA bitmap as it is.
void WriteRgbaPng(const std::string& path, const Bitmap& bgra);

}  // namespace zelu::test
