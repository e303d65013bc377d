// Loading a 12-megapixel JPEG at each size mode, in source megapixels per second.
// The file is written once to $TMPDIR/zelu-load-bench-12mp.jpg and kept, so that other
// decoders (djpeg) can be timed on the very same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/formats/picture_loader.h"

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Photograph-like: smooth light falling across the frame, some detail of different
// sizes and a little sensor noise, so the entropy coder has real work.
std::vector<JSAMPLE> PhotoLikeRow(int y, unsigned& noise) {
  std::vector<JSAMPLE> row(static_cast<std::size_t>(kWidth) * 3);
  for (int x = 0; x < kWidth; ++x) {
    const double light = 0.5 + 0.5 * std::sin(x * 0.0011) * std::cos(y * 0.0017);
    const double detail =
        30 * std::sin(x * 0.05 + y * 0.031) + 18 * std::sin(x * 0.37) * std::sin(y * 0.29);
    noise = noise * 1664525u + 1013904223u;
    const int grain = static_cast<int>(noise >> 28) - 8;
    const int base = static_cast<int>(40 + 170 * light + detail) + grain;
    const int r = base + 25, g = base, b = base - 20 + (x * 40 / kWidth);
    row[3 * x] = static_cast<JSAMPLE>(std::clamp(r, 0, 255));
    row[3 * x + 1] = static_cast<JSAMPLE>(std::clamp(g, 0, 255));
    row[3 * x + 2] = static_cast<JSAMPLE>(std::clamp(b, 0, 255));
  }
  return row;
}

std::string WriteBenchJpeg() {
  const std::string path =
      (std::filesystem::temp_directory_path() / "zelu-load-bench-12mp.jpg").string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  unsigned noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    std::vector<JSAMPLE> row = PhotoLikeRow(y, noise);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&cinfo, &pointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
  return path;
}

const std::string& BenchJpeg() {
  static const std::string path = WriteBenchJpeg();
  return path;
}

void BM_LoadJpeg12Mp(benchmark::State& state) {
  const std::string& path = BenchJpeg();
  const int size_mode = static_cast<int>(state.range(0));
  zelu::Bitmap bitmap;
  for (auto _ : state) {
    if (!zelu::LoadPicture(bitmap, path, size_mode)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(bitmap.data());
  }
  state.counters["source_MP/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight / 1e6,
                         benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()));
}
BENCHMARK(BM_LoadJpeg12Mp)->ArgName("size_mode")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
