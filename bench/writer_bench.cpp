// Time to write a 12-megapixel photograph-like picture in the main output formats.
// The picture is also left as writer-bench/photo.ppm under the temporary folder, for
// comparing with `cjpeg -quality 85` on the same pixels.
#include <benchmark/benchmark.h>
#include <libexif/exif-data.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/formats/picture_writer.h"

namespace zelu {
namespace {

// The function-local static creates the folder on the first call, and later calls get the same
// path, so the sources and the outputs end up side by side.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "writer-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Soft gradients and broad shapes with a little sensor-like noise: compresses about as
// a photograph does, unlike flat colour or pure noise.
const Bitmap& Photo() {
  // Built once, on the first call, and kept for the whole process, so every format is timed on the
  // same pixels.
  static const Bitmap photo = [] {
    constexpr int kWidth = 4000;
    constexpr int kHeight = 3000;
    Bitmap bitmap(kWidth, kHeight);
    std::uint32_t state = 1;
    for (int y = 0; y < kHeight; ++y) {
      std::uint8_t* p = bitmap.row(y);
      for (int x = 0; x < kWidth; ++x, p += 3) {
        // A linear congruential generator with a fixed start value; unsigned overflow wraps by
        // definition, so each run of the program draws the same noise.
        state = state * 1664525u + 1013904223u;
        // The top three bits give 0 to 7, so the noise lies between -4 and 3.
        const int noise = static_cast<int>(state >> 29) - 4;
        const double shape =
            60 * std::sin(x / 97.0) * std::cos(y / 143.0) + 30 * std::sin((x + 2 * y) / 23.0);
        // The shape stays within -90 and 90, so base runs at most from 16 to 203. The offsets
        // below can still leave the byte range: 203 + 20 + 49 = 272 in the second channel, 16 + 40
        // - 59 = -3 in the third, hence the clamps.
        const int base = 110 + static_cast<int>(shape) + noise;
        p[0] = static_cast<std::uint8_t>(std::clamp(base + y / 60, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(base + 20 + x / 80, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(base + 40 - y / 50, 0, 255));
      }
    }
    return bitmap;
  }();
  return photo;
}

// A small JPEG whose EXIF block names a camera, as a source to carry over.
std::string ExifSource() {
  const std::string path = (Folder() / "camera.jpg").string();
  Bitmap small(64, 48);
  small.Fill(90, 120, 150);
  WritePicture(small, path, 90, "", {});
  std::vector<std::uint8_t> jpeg;
  ReadWholeFile(path, jpeg);

  // The data type is set first because exif_data_fix adds the tags that this type requires.
  ExifData* data = exif_data_new();
  exif_data_set_data_type(data, EXIF_DATA_TYPE_COMPRESSED);
  exif_data_fix(data);
  ExifEntry* make = exif_entry_new();
  exif_content_add_entry(data->ifd[EXIF_IFD_0], make);
  static constexpr char kMake[] = "Bench Camera";
  make->tag = EXIF_TAG_MAKE;
  make->format = EXIF_FORMAT_ASCII;
  // An ASCII component is one byte and the terminating NUL counts, so both fields are 13 for the
  // 12 letters.
  make->components = make->size = sizeof(kMake);
  // Allocated with malloc because the entry takes the buffer over and libexif releases it with
  // free by default.
  make->data = static_cast<unsigned char*>(std::malloc(sizeof(kMake)));
  std::memcpy(make->data, kMake, sizeof(kMake));
  // The content took its own reference when the entry was added, so this drops only the one from
  // exif_entry_new.
  exif_entry_unref(make);
  unsigned char* block = nullptr;
  unsigned int size = 0;
  exif_data_save_data(data, &block, &size);
  exif_data_unref(data);

  // Start of image, then an APP1 marker with its length in big-endian order. The length counts its
  // own two bytes but not the marker: a block of 300 bytes gives 302, written as 01 2E.
  std::vector<std::uint8_t> with_exif = {0xFF,
                                         0xD8,
                                         0xFF,
                                         0xE1,
                                         static_cast<std::uint8_t>((size + 2) >> 8),
                                         static_cast<std::uint8_t>(size + 2)};
  with_exif.insert(with_exif.end(), block, block + size);
  // Skips the start-of-image marker of the plain JPEG, since with_exif already begins with one.
  with_exif.insert(with_exif.end(), jpeg.begin() + 2, jpeg.end());
  std::free(block);
  WriteFileAtomically(path, with_exif);
  return path;
}

void Write(benchmark::State& state, const char* name, int parameter, bool exif) {
  // The photo and the EXIF source are made before the loop, so their cost stays out of the
  // measured time.
  const Bitmap& photo = Photo();
  const std::string source = exif ? ExifSource() : std::string();
  const std::string path = (Folder() / name).string();
  for (auto _ : state) {
    if (!WritePicture(photo, path, parameter, source, {})) state.SkipWithError("write failed");
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  // The value is the megapixels of one write, 12 here; the flag multiplies it by the iterations
  // and divides by the time, so 100 ms a write shows as 120 MP/s.
  state.counters["MP/s"] = benchmark::Counter(photo.width() * 1e-6 * photo.height(),
                                              benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(Write, JpegQ85, "photo.jpg", 85, false)->Unit(benchmark::kMillisecond);
// Same pixels and quality as JpegQ85, so the difference between the two is the cost of the EXIF
// source.
BENCHMARK_CAPTURE(Write, JpegQ85Exif, "photo-exif.jpg", 85, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, PngLevel6, "photo.png", 6, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, TiffLzw, "photo.tif", 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, Ppm, "photo.ppm", 0, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelu

BENCHMARK_MAIN();
