// RAW reading on a genuine camera file (Canon EOS 30D, 8.2 megapixels, from Debian's
// rawtran-doc package): identification (through the reader process and in this one), the
// loader's road (the reader process, here the embedded preview), and both half-size
// decodes, in source megapixels per second. Two threads at once show
// that calls do not wait for each other.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/formats/picture_loader.h"
#include "engine/formats/raw_decode.h"
#include "engine/formats/raw_identify.h"
#include "engine/formats/raw_reader.h"

namespace {

const char kCameraFile[] = "/usr/share/doc/rawtran/IMG_5952.CR2";

template <typename Read>
void Run(benchmark::State& state, Read read) {
  if (!std::filesystem::exists(kCameraFile)) {
    state.SkipWithError("install rawtran-doc for the camera file");
    return;
  }
  zelu::RawIdentity identity;
  if (!zelu::IdentifyRaw(kCameraFile, identity)) {
    state.SkipWithError("the camera file is not recognised");
    return;
  }
  for (auto _ : state) {
    zelu::Bitmap bitmap;
    if (!read(bitmap)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(bitmap.data());
  }
  state.counters["MP/s"] = benchmark::Counter(
      static_cast<double>(identity.width) * identity.height * state.iterations() / 1e6,
      benchmark::Counter::kIsRate);
}

void BM_RawIdentify(benchmark::State& state) {
  Run(state, [](zelu::Bitmap&) {
    zelu::RawIdentity identity;
    return zelu::IdentifyRaw(kCameraFile, identity);
  });
}

// The same in this process: the difference is what starting the reader process costs.
void BM_RawIdentifyInProcess(benchmark::State& state) {
  Run(state, [](zelu::Bitmap&) {
    zelu::RawIdentity identity;
    return zelu::IdentifyRawInProcess(kCameraFile, identity);
  });
}

void BM_RawLoadPicture(benchmark::State& state) {
  Run(state, [](zelu::Bitmap& bitmap) { return zelu::LoadPicture(bitmap, kCameraFile, 1); });
}

void BM_RawDecodeHalfSize(benchmark::State& state) {
  Run(state, [](zelu::Bitmap& bitmap) { return zelu::RawDecodeHalfSize(bitmap, kCameraFile); });
}

void BM_RawDecodeCameraDefaults(benchmark::State& state) {
  Run(state,
      [](zelu::Bitmap& bitmap) { return zelu::RawDecodeCameraDefaults(bitmap, kCameraFile); });
}

BENCHMARK(BM_RawIdentify)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawIdentifyInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawLoadPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawDecodeHalfSize)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Threads(1)
    ->Threads(2);
BENCHMARK(BM_RawDecodeCameraDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
