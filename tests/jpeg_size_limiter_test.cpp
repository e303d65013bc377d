#include "engine/formats/jpeg_size_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/file_functions.h"
#include "engine/core/file_io.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/imaging/resize_bilinear.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ScratchFolder;

Bitmap Noise(int width, int height) {
  Bitmap bitmap(width, height);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width * 3; ++x) {
      state = state * 1103515245u + 12345u;
      bitmap.row(y)[x] = static_cast<std::uint8_t>(state >> 24);
    }
  return bitmap;
}

Bitmap Smooth(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = bitmap.row(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>((x * 7 + y * 3) & 255);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = static_cast<std::uint8_t>((x * x / 5) & 255);
    }
  return bitmap;
}

struct JpegFacts {
  int width = 0;
  int height = 0;
  int first_luma_step = 0;  // the first entry of the first quantisation table
};

JpegFacts Facts(const std::string& path) {
  std::vector<std::uint8_t> b;
  JpegFacts facts;
  if (!ReadWholeFile(path, b)) return facts;
  std::size_t at = 2;
  while (at + 4 <= b.size() && b[at] == 0xFF) {
    const int marker = b[at + 1];
    const std::size_t length = (b[at + 2] << 8) | b[at + 3];
    if (marker == 0xDB && facts.first_luma_step == 0) facts.first_luma_step = b[at + 5];
    if (marker == 0xC0) {
      facts.height = (b[at + 5] << 8) | b[at + 6];
      facts.width = (b[at + 7] << 8) | b[at + 8];
      break;
    }
    at += 2 + length;
  }
  return facts;
}

// libjpeg's scaling of its base luminance table, whose first entry is 16.
int FirstLumaStep(int quality) {
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  return std::clamp((16 * scale + 50) / 100, 1, 255);
}

struct Outcome {
  int quality = 0;
  int width = 0;
  int height = 0;
  int first_step_width = 0;
  int first_step_height = 0;
};

// The limiter's steps worked through plainly, measuring each attempt in a side file.
Outcome Expected(const Bitmap& bitmap, int quality, int resize_choice, int lowest, int limit_kb,
                 const std::string& side_file) {
  auto size_of = [&](const Bitmap& pixels) {
    EXPECT_TRUE(WritePicture(pixels, side_file, quality, "", {}));
    return static_cast<double>(FileSize(side_file));
  };
  const double limit = limit_kb * 1024.0;
  double size = size_of(bitmap);
  while (size > limit && lowest < quality) {
    quality = std::max(quality - 5, lowest);
    size = size_of(bitmap);
  }
  Outcome outcome{quality, bitmap.width(), bitmap.height(), 0, 0};
  for (int step = 0; step < 5 && size > limit; ++step) {
    const double factor = std::max(1.03, std::sqrt(size / limit));
    outcome.width = static_cast<int>(std::nearbyint(outcome.width / factor));
    outcome.height = static_cast<int>(std::nearbyint(outcome.height / factor));
    if (step == 0) {
      outcome.first_step_width = outcome.width;
      outcome.first_step_height = outcome.height;
    }
    Bitmap smaller;
    if (resize_choice != 0) {
      EXPECT_TRUE(ResampleHermiteInto(bitmap, smaller, outcome.width, outcome.height));
    } else {
      ResizeBilinear(smaller, bitmap, outcome.width, outcome.height);
    }
    size = size_of(smaller);
  }
  return outcome;
}

TEST(JpegSizeLimiter, LowestEqualToStartGoesStraightToResolutionSteps) {
  // About 800 KB at quality 85 against a 200 KB limit: the first step halves each side.
  ScratchFolder folder;
  const Bitmap bitmap = Noise(1040, 1040);
  const std::string side_file = folder.File("side.jpg");
  ASSERT_TRUE(WritePicture(bitmap, side_file, 85, "", {}));
  const double first_size = static_cast<double>(FileSize(side_file));
  ASSERT_NEAR(first_size / (800 * 1024), 1.0, 0.05);

  for (int resize_choice : {0, 1}) {
    const Outcome expected = Expected(bitmap, 85, resize_choice, 85, 200, side_file);
    EXPECT_EQ(expected.quality, 85);
    EXPECT_NEAR(expected.first_step_width, 520, 520 * 0.02);
    EXPECT_NEAR(expected.first_step_height, 520, 520 * 0.02);

    const std::string output = folder.File("out.jpg");
    ASSERT_TRUE(
        WriteJpegWithinLimit(bitmap, OutputFile::Named(output), 85,
                             resize_choice ? ResizeMethod::kHighQuality : ResizeMethod::kFast, 85,
                             200, "", WriterSettings()));
    const JpegFacts facts = Facts(output);
    EXPECT_EQ(facts.first_luma_step, FirstLumaStep(85)) << resize_choice;
    EXPECT_EQ(facts.width, expected.width) << resize_choice;
    EXPECT_EQ(facts.height, expected.height) << resize_choice;
    EXPECT_EQ(bitmap.width(), 1040);  // the working bitmap is never shrunk
  }
}

TEST(JpegSizeLimiter, QualityStepsComeFirst) {
  ScratchFolder folder;
  const Bitmap bitmap = Smooth(300, 200);
  const std::string side_file = folder.File("side.jpg");
  ASSERT_TRUE(WritePicture(bitmap, side_file, 95, "", {}));
  const std::int64_t at_95 = FileSize(side_file);
  ASSERT_TRUE(WritePicture(bitmap, side_file, 60, "", {}));
  const std::int64_t at_60 = FileSize(side_file);
  // A limit between the two sizes needs some quality steps and no resolution step.
  const int limit_kb = static_cast<int>((at_95 + at_60) / 2 / 1024);
  const Outcome expected = Expected(bitmap, 95, 1, 50, limit_kb, side_file);
  ASSERT_LT(expected.quality, 95);
  ASSERT_EQ(expected.width, 300);

  const std::string output = folder.File("out.jpg");
  ASSERT_TRUE(WriteJpegWithinLimit(bitmap, OutputFile::Named(output), 95,
                                   ResizeMethod::kHighQuality, 50, limit_kb, "", WriterSettings()));
  const JpegFacts facts = Facts(output);
  EXPECT_EQ(facts.first_luma_step, FirstLumaStep(expected.quality));
  EXPECT_EQ(facts.width, 300);
  EXPECT_EQ(facts.height, 200);
  EXPECT_LE(FileSize(output), limit_kb * 1024);
}

TEST(JpegSizeLimiter, StillTooLargeAfterFiveStepsCountsAsSuccess) {
  ScratchFolder folder;
  const Bitmap bitmap = Noise(200, 150);
  const std::string side_file = folder.File("side.jpg");
  const Outcome expected = Expected(bitmap, 70, 0, 60, 1, side_file);
  const std::string output = folder.File("out.jpg");
  ASSERT_TRUE(WriteJpegWithinLimit(bitmap, OutputFile::Named(output), 70, ResizeMethod::kFast, 60,
                                   1, "", WriterSettings()));
  const JpegFacts facts = Facts(output);
  EXPECT_EQ(facts.first_luma_step, FirstLumaStep(60));
  EXPECT_EQ(facts.width, expected.width);
  EXPECT_EQ(facts.height, expected.height);
  EXPECT_LT(facts.width, 200);
  EXPECT_GT(FileSize(output), 1024);
}

TEST(JpegSizeLimiter, NoLimitWritesOnceAtTheStartQuality) {
  ScratchFolder folder;
  const Bitmap bitmap = Noise(120, 90);
  for (int limit_kb : {0, -5}) {
    const std::string output = folder.File("out.jpg");
    ASSERT_TRUE(WriteJpegWithinLimit(bitmap, OutputFile::Named(output), 77,
                                     ResizeMethod::kHighQuality, 20, limit_kb, "",
                                     WriterSettings()));
    const JpegFacts facts = Facts(output);
    EXPECT_EQ(facts.first_luma_step, FirstLumaStep(77));
    EXPECT_EQ(facts.width, 120);
  }
}

TEST(JpegSizeLimiter, FailedWriteIsFailure) {
  ScratchFolder folder;
  EXPECT_FALSE(WriteJpegWithinLimit(Noise(50, 50),
                                    OutputFile::Named(folder.File("missing/out.jpg")), 85,
                                    ResizeMethod::kHighQuality, 50, 1, "", WriterSettings()));
  EXPECT_FALSE(WriteJpegWithinLimit(Noise(50, 50), OutputFile::Named(folder.File("out.psd")), 85,
                                    ResizeMethod::kHighQuality, 50, 1, "", {}));
}

}  // namespace
}  // namespace zelu
