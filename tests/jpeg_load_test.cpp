#include "engine/formats/jpeg_load.h"

#include <gtest/gtest.h>

#include <array>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;

// A plain but not flat picture: blocks of varying colour.
Bytes Blocks(int w, int h, int components = 3) {
  const Bytes rgb = fixtures::BlockSamples(w, h, [](int bx, int by) {
    return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(bx * 37),
                                       static_cast<std::uint8_t>(by * 53), 128};
  });
  if (components == 3) return rgb;
  Bytes out;
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    if (components == 1) out.push_back(rgb[i]);
    if (components == 4) out.insert(out.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 200});
  }
  return out;
}

TEST(FastReaderVerdict, DeclinesTallPicturesAndOtherChannelCounts) {
  const struct {
    int width, height, components;
    FastJpegVerdict expected;
  } cases[] = {
      {1000, 1300, 3, FastJpegVerdict::kTallShape},  // 300 > 250
      {1000, 1200, 3, FastJpegVerdict::kRead},       // 200 <= 250
      {1000, 1250, 3, FastJpegVerdict::kRead},       // 250 is not above 250
      {1000, 1251, 3, FastJpegVerdict::kTallShape},
      {3000, 4000, 3, FastJpegVerdict::kRead},  // 4000 is not below 3000
      {2000, 2999, 3, FastJpegVerdict::kTallShape},
      {1003, 1253, 3, FastJpegVerdict::kRead},       // 1003 / 4 = 250, 250 is not above
      {1300, 1000, 3, FastJpegVerdict::kRead},       // wide pictures always suit
      {1000, 1300, 1, FastJpegVerdict::kTallShape},  // shape is asked first
      {800, 600, 1, FastJpegVerdict::kGrey},
      {800, 600, 4, FastJpegVerdict::kFourChannels},
      {800, 600, 2, FastJpegVerdict::kOtherChannels},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FastReaderVerdict(c.width, c.height, c.components), c.expected)
        << c.width << "x" << c.height << "x" << c.components;
}

TEST(AutoReduction, SmallestScaleStillAtLeast2000By2000) {
  const struct {
    int width, height, eighths;
  } cases[] = {
      {4000, 4000, 4},   // 2000 x 2000 exactly
      {6000, 4000, 4},   // 3/8 would give 1500 rows
      {2400, 2400, 7},   // 2100; 6/8 gives 1800
      {16000, 2400, 7},  // the short side decides
      {16000, 16000, 1},
      {15999, 16000, 1},  // 1999.875 columns at 1/8, rounded up to 2000: accepted
      {15990, 16000, 2},  // 1999 columns at 1/8
      {1999, 8000, 8},    // never reaches 2000 columns: no reduction
      {0, 0, 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AutoReductionEighths(c.width, c.height), c.eighths) << c.width << "x" << c.height;
}

TEST(SizeModes, MapToEighths) {
  EXPECT_EQ(SizeModeEighths(1), 8);
  EXPECT_EQ(SizeModeEighths(2), 4);
  EXPECT_EQ(SizeModeEighths(3), 2);
  EXPECT_EQ(SizeModeEighths(4), 1);
  EXPECT_EQ(SizeModeEighths(0), 0);
  EXPECT_EQ(SizeModeEighths(5), 0);
}

TEST(LoadJpegPicture, WorkedCasesTakeTheirReaders) {
  const struct {
    int width, height, components;
    JpegRoute route;
  } cases[] = {
      {1000, 1300, 3, JpegRoute::kGeneralReader},
      {1000, 1200, 3, JpegRoute::kFastReader},
      {64, 48, 1, JpegRoute::kGeneralReader},
      {64, 48, 4, JpegRoute::kGeneralReader},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "x" +
                 std::to_string(c.components));
    const Bytes file = fixtures::WriteJpeg(c.width, c.height, c.components,
                                           Blocks(c.width, c.height, c.components));
    Bitmap out;
    EXPECT_EQ(LoadJpegPicture(file, 1, out), c.route);
    EXPECT_EQ(out.width(), c.width);  // full size on both readers
    EXPECT_EQ(out.height(), c.height);
  }
}

TEST(LoadJpegPicture, SizeModesReduceOnTheFastAndTheGeneralReader) {
  const Bytes fast = fixtures::WriteJpeg(13, 7, 3, Blocks(13, 7));
  const Bytes general = fixtures::WriteJpeg(13, 7, 1, Blocks(13, 7, 1));
  const struct {
    int mode, width, height;
  } cases[] = {{1, 13, 7}, {2, 7, 4}, {3, 4, 2}, {4, 2, 1}};  // (w + 1) / 2, (w + 3) / 4 ...
  for (const auto& c : cases) {
    Bitmap out;
    EXPECT_EQ(LoadJpegPicture(fast, c.mode, out), JpegRoute::kFastReader);
    EXPECT_EQ(out.width(), c.width);
    EXPECT_EQ(out.height(), c.height);
    EXPECT_EQ(LoadJpegPicture(general, c.mode, out), JpegRoute::kGeneralReader);
    EXPECT_EQ(out.width(), c.width);
    EXPECT_EQ(out.height(), c.height);
  }
}

TEST(LoadJpegPicture, LibraryErrorOnTheFastReaderGivesTheAutomaticReduction) {
  // Corrupt scan data: the fast reader gives up, the general reader recovers at the scale
  // that keeps 2000 x 2000 (7/8 of 2400 is 2100).
  Bytes file = fixtures::WriteJpeg(2400, 2400, 3, Blocks(2400, 2400), {.quality = 50});
  fixtures::InsertMarkerMidScan(file);
  Bitmap out;
  EXPECT_EQ(LoadJpegPicture(file, 1, out), JpegRoute::kGeneralReader);
  EXPECT_EQ(out.width(), 2100);
  EXPECT_EQ(out.height(), 2100);
  // Another size mode keeps its own reduction.
  EXPECT_EQ(LoadJpegPicture(file, 2, out), JpegRoute::kGeneralReader);
  EXPECT_EQ(out.width(), 1200);
}

TEST(LoadJpegPicture, BrokenFilesFail) {
  Bytes file = fixtures::WriteJpeg(64, 64, 3, Blocks(64, 64));
  file.resize(file.size() / 2);
  Bitmap out;
  EXPECT_EQ(LoadJpegPicture(file, 1, out), JpegRoute::kFailed);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(LoadJpegPicture({}, 1, out), JpegRoute::kFailed);
  EXPECT_EQ(LoadJpegPicture(fixtures::WriteJpeg(8, 8, 3, Blocks(8, 8)), 5, out),
            JpegRoute::kFailed);
}

}  // namespace
}  // namespace zelu
