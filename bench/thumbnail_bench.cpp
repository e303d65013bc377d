// A 160-pixel thumbnail of a 24-megapixel JPEG (6000 x 4000) against loading the whole
// picture: the thumbnail is read at 1/8 scale by the DCT and then reduced. The file is
// written once to $TMPDIR/zelu-thumbnail-bench-24mp.jpg.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/jpeg_writer.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/thumbnail_loader.h"

namespace {

// Compares making a small thumbnail with loading the whole picture, both from the same JPEG on
// disk. The first benchmark to run generates the scene, encodes it and writes the file; later
// calls in the process reuse its path. That preparation happens before the timed loops, and each
// result is labelled with the size of the last bitmap loaded.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Soft gradients with fine ripples and grain, so that the entropy coder has real work.
zelu::Bitmap Scene() {
  zelu::Bitmap picture(kWidth, kHeight, 24);
  std::uint32_t grain = 7;
  for (int y = 0; y < kHeight; ++y) {
    std::uint8_t* p = picture.row(y);
    for (int x = 0; x < kWidth; ++x, p += 3) {
      grain = grain * 1103515245u + 12345u;
      const int ripple = static_cast<int>(24 * std::sin(x * 0.07) * std::cos(y * 0.05));
      // Multiplying before dividing keeps the gradient; x / kWidth alone would always be 0. The
      // centre, x = 3000 and y = 2000, gives 60 + 60 + 25 = 145 before ripple and grain.
      const int base =
          60 + x * 120 / kWidth + y * 50 / kHeight + ripple + static_cast<int>(grain >> 29);
      p[0] = static_cast<std::uint8_t>(std::clamp(base - 30, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(base, 0, 255));
      // The clamp matters near the bottom right corner: a base of 230 would give 265, which the
      // cast would wrap to 9 instead of 255.
      p[2] = static_cast<std::uint8_t>(std::clamp(base + 35, 0, 255));
    }
  }
  return picture;
}

std::string WriteBenchJpeg() {
  const std::string path =
      (std::filesystem::temp_directory_path() / "zelu-thumbnail-bench-24mp.jpg").string();
  zelu::JpegOptions options;
  options.quality = 90;
  std::vector<std::uint8_t> bytes;
  if (!zelu::EncodeJpeg(Scene(), options, bytes)) std::abort();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is handed to a loader.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

const std::string& BenchJpeg() {
  static const std::string path = WriteBenchJpeg();
  return path;
}

void Label(benchmark::State& state, const zelu::Bitmap& bitmap) {
  state.SetLabel(std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()));
}

void BM_LoadThumbnail24MpTo160(benchmark::State& state) {
  const std::string& path = BenchJpeg();
  zelu::Bitmap thumbnail;
  for (auto _ : state) {
    if (!zelu::LoadThumbnail(path, 160, thumbnail)) state.SkipWithError("thumbnail failed");
    benchmark::DoNotOptimize(thumbnail.data());
  }
  // Read after the loop, when the bitmap still holds the last thumbnail, so the report shows the
  // size really delivered.
  Label(state, thumbnail);
}
BENCHMARK(BM_LoadThumbnail24MpTo160)->Unit(benchmark::kMillisecond);

void BM_LoadPicture24MpFull(benchmark::State& state) {
  const std::string& path = BenchJpeg();
  zelu::Bitmap picture;
  for (auto _ : state) {
    if (!zelu::LoadPicture(picture, path, 1)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(picture.data());
  }
  Label(state, picture);
}
BENCHMARK(BM_LoadPicture24MpFull)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
