// The fuzzers' seed pictures, replayed under the sanitizers: each is a valid picture that
// one of its target's readers must load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "core/file_io.h"
#include "formats/gif_codec.h"
#include "formats/icon_codec.h"
#include "formats/jpeg2000_codec.h"
#include "formats/jpeg_load.h"
#include "formats/png_codec.h"
#include "formats/tiff_codec.h"

namespace zelu {
namespace {

using Reader = std::function<bool(std::span<const std::uint8_t>, Bitmap&)>;

// Offers each seed to its target's readers and asks that one of them return a picture.
TEST(FuzzSeeds, EverySeedLoadsWithItsTargetsReaders) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZELU_TEST_DATA_DIR) / ".." / ".." / "fuzz" / "corpus";
  // Adding a target here needs a corpus folder of the same name with at least three seeds.
  const struct {
    const char* target;
    std::vector<Reader> readers;
  } targets[] = {
      {"jpeg_fuzz", {[](auto bytes, Bitmap& out) {
         // The JPEG loader reports which route it took, so any route but kFailed counts as loaded.
         return LoadJpegPicture(bytes, 1, out) != JpegRoute::kFailed;
       }}},
      {"png_gif_fuzz",
       {[](auto bytes, Bitmap& out) { return DecodePng(bytes, out, false); }, DecodeGif}},
      {"tiff_jp2_fuzz", {DecodeTiff, DecodeJpeg2000}},
      {"icon_fuzz", {DecodeIcon}},
  };
  for (const auto& t : targets) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / t.target)) {
      SCOPED_TRACE(entry.path().string());
      std::vector<std::uint8_t> bytes;
      ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes));
      bool loaded = false;
      for (const Reader& read : t.readers) {
        Bitmap out;
        // Once a reader has succeeded, the short circuit skips the others. A true result with an
        // empty bitmap does not count.
        loaded = loaded || (read(bytes, out) && !out.empty());
      }
      EXPECT_TRUE(loaded);
      ++seeds;
    }
    // Catches an empty folder, where the loop above would pass without loading anything.
    EXPECT_GE(seeds, 3) << t.target;
  }
}

}  // namespace
}  // namespace zelu
