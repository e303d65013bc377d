// Speed of building a watermark stamp (rotation, enlargement, shadow mask) and of laying
// it over a picture, in megapixels of stamp per second on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/bitmap.h"
#include "engine/operations/watermark/blend_stamp.h"
#include "engine/operations/watermark/build_stamp.h"

namespace zelu {
namespace {

constexpr int kLogoSide = 400;

// A soft-edged disc with a bar across it, on a clear background.
Bitmap Logo() {
  Bitmap logo(kLogoSide, kLogoSide, 32);
  const double centre = (kLogoSide - 1) / 2.0, radius = kLogoSide * 0.45;
  for (int y = 0; y < kLogoSide; ++y) {
    std::uint8_t* p = logo.row(y);
    for (int x = 0; x < kLogoSide; ++x, p += 4) {
      const double d = std::hypot(x - centre, y - centre);
      const bool bar = std::abs(y - centre) < kLogoSide * 0.1;
      p[0] = bar ? 255 : 30;
      p[1] = bar ? 255 : 140;
      p[2] = 250;
      p[3] = static_cast<std::uint8_t>(std::fmin(255, std::fmax(0, (radius - d) * 127.5)));
    }
  }
  return logo;
}

StampEffects Effects(int mode) {
  StampEffects effects;
  effects.mode = mode;
  effects.transparency_on = true;
  effects.transparency = 30;
  effects.rotate_on = true;
  effects.rotation = 20;
  effects.shadow_on = true;
  return effects;
}

void SetRate(benchmark::State& state, double pixels) {
  state.counters["MP/s"] = benchmark::Counter(
      pixels / 1e6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Turned by 20 degrees and built at 200 % with its shadow mask.
void BM_BuildStamp(benchmark::State& state) {
  const Bitmap logo = Logo();
  BuiltStamp built;
  for (auto _ : state) {
    BuildStamp(logo, "", Effects(0), 200, [](const std::string&) {}, built);
    benchmark::DoNotOptimize(built.stamp.data());
  }
  SetRate(state, static_cast<double>(built.stamp.width()) * built.stamp.height());
}

// The built stamp and its shadow laid over a 4000 x 3000 picture.
void BM_BlendStamp(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  BuiltStamp built;
  BuildStamp(Logo(), "", Effects(mode), 200, [](const std::string&) {}, built);
  Bitmap picture(4000, 3000, 24);
  picture.Fill(90, 150, 200);
  for (auto _ : state) {
    BlendStamp(picture, built, 2.0, 3000, 2000, Effects(mode));
    benchmark::DoNotOptimize(picture.data());
  }
  SetRate(state, static_cast<double>(built.stamp.width()) * built.stamp.height());
}

BENCHMARK(BM_BuildStamp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendStamp)->Arg(0)->Arg(10)->Arg(22)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelu

BENCHMARK_MAIN();
