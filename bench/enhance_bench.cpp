// Speed of every enhancement, sharpening and white-balance filter on a 12-megapixel
// picture, in megapixels per second on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/core/bitmap.h"
#include "engine/imaging/auto_contrast.h"
#include "engine/imaging/auto_levels.h"
#include "engine/imaging/black_white.h"
#include "engine/imaging/colour_equalize.h"
#include "engine/imaging/defog.h"
#include "engine/imaging/digital_light.h"
#include "engine/imaging/exposure_fix.h"
#include "engine/imaging/fill_light.h"
#include "engine/imaging/median_denoise.h"
#include "engine/imaging/negative.h"
#include "engine/imaging/reference_white_balance.h"
#include "engine/imaging/sharpen_auto.h"
#include "engine/imaging/vintage.h"
#include "engine/imaging/white_balance.h"

namespace zelu {
namespace {

// Registers each filter under a name before main starts and times it on one shared synthetic
// picture. The picture is built on first use and kept constant. Every benchmark works on its own
// clone, which is restored from the shared picture before each pass because the filters change
// their bitmap in place. Filters that need extra arguments are wrapped in lambdas that fix them,
// so all fit the one signature the runner calls.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Something like a photograph: smooth shading, a few hard-edged shapes and a little noise.
const Bitmap& Photo() {
  // Built on the first call, which RunFilter makes before its timed loop, so generating the
  // picture is not measured.
  static const Bitmap photo = [] {
    Bitmap bitmap(kWidth, kHeight, 24);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t* p = bitmap.row(y);
      for (int x = 0; x < kWidth; ++x, p += 3) {
        const double shade = 0.5 + 0.25 * std::sin(x * 0.0021) + 0.2 * std::cos(y * 0.0033);
        // Integer division makes 450 x 350 tiles, and every third diagonal of tiles is a shape: x
        // = 1000, y = 400 gives 2 + 1 = 3, so it counts. A disc of radius 600 is added to them.
        const bool shape = ((x / 450 + y / 350) % 3 == 0) || std::hypot(x - 2500, y - 1400) < 600;
        for (int c = 0; c < 3; ++c) {
          noise = noise * 1664525u + 1013904223u;
          // The top three bits of noise give 0 to 7, so the grain runs from -4 to 3. Shade stays
          // within 0.05 to 0.95, which keeps values between about 3 and 221; the clamp only guards
          // the cast should these factors change.
          const double value =
              255 * shade * (shape ? 0.6 + 0.15 * c : 0.9 - 0.1 * c) + (noise >> 29) - 4;
          p[c] = static_cast<std::uint8_t>(std::fmin(255, std::fmax(0, value)));
        }
      }
    }
    return bitmap;
  }();
  return photo;
}

void RunFilter(benchmark::State& state, const std::function<void(Bitmap&)>& filter) {
  const Bitmap& photo = Photo();
  Bitmap bitmap = photo.Clone();
  for (auto _ : state) {
    state.PauseTiming();
    // Without this copy the second pass would filter an already filtered picture. It writes the
    // photo's full byte count, so a filter must leave the bitmap's buffer at least that large.
    std::memcpy(bitmap.data(), photo.data(), photo.byte_size());
    state.ResumeTiming();
    filter(bitmap);
    benchmark::DoNotOptimize(bitmap.data());
  }
  // kIsRate divides the total by the measured time: 12 megapixels times 10 iterations in 2 seconds
  // is reported as 60 MP/s.
  state.counters["MP/s"] = benchmark::Counter(
      static_cast<double>(kWidth) * kHeight / 1e6 * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void Register(const char* name, std::function<void(Bitmap&)> filter, int iterations = 0) {
  // The filter is captured by value because the benchmark runs long after Register has returned.
  auto* bench = benchmark::RegisterBenchmark(
      name, [filter](benchmark::State& state) { RunFilter(state, filter); });
  // Rates over CPU time: one core's speed, whatever else the machine is doing.
  bench->Unit(benchmark::kMillisecond);
  // Zero leaves the iteration count to the library; a positive number fixes it, as the 3 for
  // SharpenAuto does.
  if (iterations > 0) bench->Iterations(iterations);
}

const bool kRegistered = [] {
  Register("AutoContrast", AutoContrast);
  Register("AutoLevels", AutoLevels);
  Register("ColorEqualize", [](Bitmap& b) { ColorEqualize(b); });
  Register("AutoFillLight", AutoFillLight);
  Register("DigitalLight/+10", [](Bitmap& b) { DigitalLight(b, 10); });
  Register("DigitalLight/-10", [](Bitmap& b) { DigitalLight(b, -10); });
  Register("Defog/50", [](Bitmap& b) { Defog(b, 50); });
  Register("ExposureFix/under-40-blend", [](Bitmap& b) { ExposureFix(b, false, 40, true); });
  Register("ExposureFix/over-30-blend", [](Bitmap& b) { ExposureFix(b, true, 30, true); });
  Register("Vintage", Vintage);
  Register("BlackWhite", BlackWhite);
  Register("Negative", Negative);
  Register("MedianDenoise3/cross", [](Bitmap& b) { MedianDenoise3(b, true); });
  Register("MedianDenoise5/cross", [](Bitmap& b) { MedianDenoise5(b, true); });
  Register(
      "SharpenAuto", [](Bitmap& b) { SharpenAuto(b); }, 3);
  Register("GrayWorldBalance", [](Bitmap& b) { GrayWorldBalance(b); });
  Register("AutoWhiteBalance", AutoWhiteBalance);
  Register("ReferenceWhiteBalance", [](Bitmap& b) { ReferenceWhiteBalance(b, 180, 140, 30); });
  return true;
}();

}  // namespace
}  // namespace zelu

BENCHMARK_MAIN();
