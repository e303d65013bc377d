// Throughput of the resampling routines in megapixels of source per second, on
// photograph-like pictures: a 12-megapixel one for the resizes, 2 megapixels for rotation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/core/bitmap.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/imaging/resize_bilinear.h"
#include "engine/imaging/rotate_any.h"

namespace zelu {
namespace {

// Smooth shading with a few hard-edged shapes and a little grain, so that no routine
// meets only flat areas.
Bitmap PhotoLikeBitmap(int width, int height) {
  Bitmap bitmap(width, height, 24);
  std::uint32_t grain = 1;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* p = bitmap.row(y);
    for (int x = 0; x < width; ++x, p += 3) {
      // One generator step serves a whole pixel; the unsigned product wraps modulo 2^32, so each
      // run gets the same picture.
      grain = grain * 1664525u + 1013904223u;
      const double shade = 0.5 + 0.35 * std::sin(x / 211.0) * std::cos(y / 157.0);
      // Tiles of 320 x 280, with every fifth diagonal a shape: x = 700, y = 900 gives 2 + 3 = 5,
      // so it counts.
      const bool shape = ((x / 320) + (y / 280)) % 5 == 0;
      for (int c = 0; c < 3; ++c) {
        const double base = shape ? 40.0 + 60.0 * c : 255.0 * shade * (0.8 + 0.1 * c);
        // Each channel takes four bits from a different byte of grain, giving 0 to 15 and, after
        // the shift, -8 to 7.
        const int noise = static_cast<int>((grain >> (8 * c)) & 15) - 8;
        const int value = static_cast<int>(base) + noise;
        p[c] = static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
      }
    }
  }
  return bitmap;
}

const Bitmap& TwelveMegapixels() {
  static const Bitmap picture = PhotoLikeBitmap(4000, 3000);
  return picture;
}

void ReportSourceMegapixels(benchmark::State& state, const Bitmap& source) {
  // The iteration-invariant flag multiplies by the iteration count itself, so only one picture's
  // megapixels are passed. Counting the source rather than the result keeps rates for different
  // target sizes comparable.
  state.counters["MP/s"] =
      benchmark::Counter(static_cast<double>(source.width()) * source.height() / 1e6,
                         benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ResizeBilinear(benchmark::State& state) {
  const Bitmap& source = TwelveMegapixels();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  // Kept outside the loop, so from the second iteration on the routine is handed its previous
  // output as the destination.
  Bitmap result;
  for (auto _ : state) {
    ResizeBilinear(result, source, width, height);
    benchmark::DoNotOptimize(result.data());
  }
  ReportSourceMegapixels(state, source);
}
// From 4000 x 3000 these targets reduce each side by 5 and by 2.
BENCHMARK(BM_ResizeBilinear)->Args({800, 600})->Args({2000, 1500})->Unit(benchmark::kMillisecond);

void BM_ResampleHermite(benchmark::State& state) {
  const Bitmap& source = TwelveMegapixels();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  Bitmap result;
  for (auto _ : state) {
    // The source comes first here and the destination second, the reverse of ResizeBilinear.
    ResampleHermiteInto(source, result, width, height);
    benchmark::DoNotOptimize(result.data());
  }
  ReportSourceMegapixels(state, source);
}
BENCHMARK(BM_ResampleHermite)->Args({800, 600})->Args({2000, 1500})->Unit(benchmark::kMillisecond);

void BM_RotateThirtyDegrees(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; being
  // static, the 1600 x 1250 source is generated only once.
  static const Bitmap source = PhotoLikeBitmap(1600, 1250);
  Bitmap result;
  for (auto _ : state) {
    RotateInto(source, result, 0xffffff, 30.0);
    benchmark::DoNotOptimize(result.data());
  }
  ReportSourceMegapixels(state, source);
}
BENCHMARK(BM_RotateThirtyDegrees)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelu

BENCHMARK_MAIN();
