#include "engine/imaging/white_balance.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/imaging/pixel_tables.h"

namespace zelu {

namespace {

// Entry i of each channel's table is clamp(trunc(i x gain), 0, 255).
void ApplyGains(Bitmap& bitmap, const std::array<double, 3>& gains) {
  std::array<ChannelTable, 3> tables;
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i <= 255; ++i)
      tables[k][i] =
          static_cast<std::uint8_t>(std::clamp(static_cast<long long>(i * gains[k]), 0LL, 255LL));
  ApplyChannelTables(bitmap, tables);
}

// Hue ranges (fractions of the circle, ends included) that never count as white.
constexpr std::array<std::array<double, 2>, 3> kExcludedHues = {
    {{0.01, 0.04}, {0.35, 0.50}, {0.57, 0.59}}};

// The HSL test of one pixel, in the byte order blue, green, red.
bool IsWhite(const std::uint8_t* pixel) {
  const int largest = std::max({pixel[0], pixel[1], pixel[2]});
  const int smallest = std::min({pixel[0], pixel[1], pixel[2]});
  // Lightness 0.7 is a sum of exactly 357; below that no pixel can pass, and the
  // floating-point test decides the rest.
  if (largest + smallest < 357) return false;
  const double b = pixel[0] / 255.0;
  const double g = pixel[1] / 255.0;
  const double r = pixel[2] / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double lightness = (max + min) / 2;
  double saturation = 0;
  double hue = 0;
  if (max != min) {
    const double range = max - min;
    saturation = lightness < 0.5 ? range / (max + min) : range / (2 - max - min);
    if (r == max) {
      hue = (g - b) / range;
    } else if (g == max) {
      hue = (b - r) / range + 2;
    } else {
      hue = (r - g) / range + 4;
    }
    hue /= 6;
    if (hue < 0) hue += 1;
  }
  if (!(saturation < 0.3 && lightness > 0.7)) return false;
  for (const auto& [from, to] : kExcludedHues)
    if (hue >= from && hue <= to) return false;
  return true;
}

}  // namespace

bool GrayWorldBalance(Bitmap& bitmap) {
  const std::array<Histogram, 3> histograms = CountChannels(bitmap);
  std::array<double, 3> means{};
  for (int k = 0; k < 3; ++k) {
    std::uint64_t sum = 0;
    std::uint64_t count = 0;
    for (int i = 1; i <= 255; ++i) {
      sum += static_cast<std::uint64_t>(i) * histograms[k][i];
      count += histograms[k][i];
    }
    if (count == 0) return false;
    means[k] = static_cast<double>(sum) / static_cast<double>(count);
  }
  const double largest = std::max({means[0], means[1], means[2]});
  ApplyGains(bitmap, {largest / means[0], largest / means[1], largest / means[2]});
  return true;
}

void AutoWhiteBalance(Bitmap& bitmap) {
  std::array<std::uint64_t, 3> sums{};
  std::uint64_t count = 0;
  for (int y = 0; y < bitmap.height(); ++y) {
    const std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < bitmap.width(); ++x, p += 3) {
      if (!IsWhite(p)) continue;
      for (int k = 0; k < 3; ++k) sums[k] += p[k];
      ++count;
    }
  }
  if (count == 0) return;  // every mean is 255: the gains are 1
  std::array<double, 3> gains;
  for (int k = 0; k < 3; ++k)
    gains[k] = 255 / (static_cast<double>(sums[k]) / static_cast<double>(count));
  ApplyGains(bitmap, gains);
}

}  // namespace zelu
