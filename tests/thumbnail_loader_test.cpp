// Thumbnails: the DCT scale a JPEG is read at, the fitted size, each road (scaled JPEG,
// RAW preview, full load) on real files, failures, and several threads at once.
#include "engine/formats/thumbnail_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "engine/formats/picture_loader.h"
#include "engine/imaging/resample_hermite.h"
#include "engine/operations/text/text_block.h"
#include "fixtures/dng_writer.h"
#include "fixtures/image_writers.h"
#include "pixel_fixtures.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

using Rgb3 = std::array<std::uint8_t, 3>;
constexpr Rgb3 kRed{220, 20, 20};
constexpr Rgb3 kBlue{20, 20, 220};

constexpr Rgb3 kGreen{20, 200, 20};

// JPEG bytes whose left half is left and right half right.
fixtures::Bytes HalvesJpeg(int width, int height, Rgb3 left, Rgb3 right,
                           fixtures::Bytes exif = {}) {
  const int half_blocks = width / 16;
  fixtures::JpegOptions options;
  options.exif = std::move(exif);
  return fixtures::WriteJpeg(
      width, height, 3,
      fixtures::BlockSamples(width, height,
                             [&](int bx, int) { return bx < half_blocks ? left : right; }),
      options);
}

// A JPEG whose left half is red and right half blue, with an EXIF orientation and
// optionally a stored thumbnail.
std::string WriteHalvesJpeg(const test::ScratchFolder& dir, const std::string& name, int width,
                            int height, int orientation, fixtures::Bytes thumbnail = {}) {
  const std::string path = dir.File(name);
  fixtures::WriteFile(path, HalvesJpeg(width, height, kRed, kBlue,
                                       fixtures::WriteExif({.orientation = orientation,
                                                            .pixel_width = width,
                                                            .pixel_height = height,
                                                            .thumbnail = std::move(thumbnail)})));
  return path;
}

bool IsRed(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + 3 * x;  // blue, green, red
  return p[2] > 170 && p[0] < 70;
}
bool IsBlue(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + 3 * x;
  return p[0] > 170 && p[2] < 70;
}

TEST(ThumbnailEighths, TheSmallestScaleWhoseLongSideReachesMaxSide) {
  const struct {
    UprightSize full;
    int max_side;
    int eighths;
  } cases[] = {
      {{6000, 4000}, 160, 1},                           // 750 x 500
      {{4000, 6000}, 160, 1}, {{6000, 4000}, 1000, 2},  // 750 falls short, 1500 reaches it
      {{1600, 1200}, 400, 2},                           // exactly 400
      {{1601, 1200}, 201, 1},                           // ceil(1601 / 8) = 201
      {{1200, 1600}, 201, 2}, {{100, 80}, 160, 8},      // smaller even at full size
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThumbnailEighths(c.full, c.max_side), c.eighths)
        << c.full.width << " x " << c.full.height << " to " << c.max_side;
}

TEST(ThumbnailSize, TheLongSideBecomesMaxSideAndSmallPicturesStay) {
  const struct {
    int width, height, max_side;
    UprightSize fitted;
  } cases[] = {
      {6000, 4000, 160, {160, 107}},                             // 106.67
      {4000, 6000, 160, {107, 160}}, {400, 10, 100, {100, 2}},   // 2.5 to the even neighbour
      {600, 10, 100, {100, 2}},                                  // 1.67
      {1000, 3, 100, {100, 1}},                                  // 0.3, but at least 1
      {160, 90, 160, {160, 90}},     {100, 80, 160, {100, 80}},  // never enlarged
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThumbnailSize(c.width, c.height, c.max_side), c.fitted)
        << c.width << " x " << c.height << " to " << c.max_side;
}

TEST(LoadThumbnail, JpegIsReadAtAReducedDctScaleAndStoodUpright) {
  test::ScratchFolder dir;
  const struct {
    int width, height, orientation, max_side;
    UprightSize read, size;
    std::array<int, 2> red, blue;  // a point in each half of the thumbnail
  } cases[] = {
      // 1/8: 750 x 500, then 160 x 107.
      {6000, 4000, 1, 160, {750, 500}, {160, 107}, {40, 53}, {120, 53}},
      // Turned a quarter clockwise: 1/4 gives 300 x 400 upright, then 225 x 300; the
      // left half of the file is now on top.
      {1600, 1200, 6, 300, {300, 400}, {225, 300}, {112, 75}, {112, 225}},
      // Already small: read whole, kept as it is.
      {96, 64, 1, 160, {96, 64}, {96, 64}, {24, 32}, {72, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    const std::string path = WriteHalvesJpeg(dir, "p.jpg", c.width, c.height, c.orientation);
    Bitmap thumbnail;
    const ThumbnailResult result = LoadThumbnail(path, c.max_side, thumbnail);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.road, ThumbnailRoad::kScaledJpeg);
    EXPECT_EQ(result.read, c.read);
    EXPECT_EQ((UprightSize{thumbnail.width(), thumbnail.height()}), c.size);
    EXPECT_EQ(thumbnail.bits_per_pixel(), 24);
    EXPECT_TRUE(IsRed(thumbnail, c.red[0], c.red[1]));
    EXPECT_TRUE(IsBlue(thumbnail, c.blue[0], c.blue[1]));
  }
}

bool IsGreen(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + 3 * x;
  return p[1] > 150 && p[0] < 70 && p[2] < 70;
}

TEST(LoadThumbnail, ACameraJpegGivesItsExifThumbnailWhenItIsLargeAndOfTheSameShape) {
  test::ScratchFolder dir;
  // The stored thumbnail is green and blue, the picture red and blue: the colour on the
  // left tells which was read.
  const struct {
    int thumbnail_width, thumbnail_height, orientation, max_side;
    bool preview;
    UprightSize size;
    std::array<int, 2> left;  // a point of the file's left half in the result
  } cases[] = {
      {96, 64, 1, 64, true, {64, 43}, {16, 21}},
      // Turned a quarter clockwise like the picture: the left half is on top.
      {96, 64, 6, 64, true, {43, 64}, {21, 16}},
      // Smaller than asked for: the picture itself, at a reduced scale.
      {96, 64, 1, 128, false, {128, 85}, {32, 42}},
      // Padded to 4:3 for a 3:2 picture: passed over.
      {96, 72, 1, 64, false, {64, 43}, {16, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.thumbnail_width << " x " << c.thumbnail_height
                                      << " orientation " << c.orientation << " for " << c.max_side);
    const std::string path =
        WriteHalvesJpeg(dir, "camera.jpg", 480, 320, c.orientation,
                        HalvesJpeg(c.thumbnail_width, c.thumbnail_height, kGreen, kBlue));
    Bitmap thumbnail;
    const ThumbnailResult result = LoadThumbnail(path, c.max_side, thumbnail);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.road, c.preview ? ThumbnailRoad::kExifPreview : ThumbnailRoad::kScaledJpeg);
    EXPECT_EQ((UprightSize{thumbnail.width(), thumbnail.height()}), c.size);
    EXPECT_EQ(c.preview ? IsGreen(thumbnail, c.left[0], c.left[1])
                        : IsRed(thumbnail, c.left[0], c.left[1]),
              true);
  }
}

TEST(LoadThumbnail, OtherPicturesAreLoadedWholeThenReduced) {
  test::ScratchFolder dir;
  const struct {
    int width, height, max_side;
    UprightSize size;
  } cases[] = {{300, 200, 100, {100, 67}}, {50, 40, 100, {50, 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const std::string path = dir.File("p.png");
    test::WriteTestPng(path, c.width, c.height, 9);
    Bitmap thumbnail;
    const ThumbnailResult result = LoadThumbnail(path, c.max_side, thumbnail);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.road, ThumbnailRoad::kFullLoad);
    EXPECT_EQ(result.read, (UprightSize{c.width, c.height}));
    Bitmap expected;
    ASSERT_TRUE(LoadPicture(expected, path, 1));
    if (c.size != result.read) ASSERT_TRUE(ResampleHermite(expected, c.size.width, c.size.height));
    EXPECT_TRUE(testing::SamePixels(thumbnail, expected));
  }
}

// A 200 x 150 sensor, left half bright and right half dark, with a preview.
std::string WriteDng(const test::ScratchFolder& dir, fixtures::DngPreview preview) {
  fixtures::DngPicture picture;
  picture.width = 200;
  picture.height = 150;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) picture.mosaic.push_back(x < 100 ? 3000 : 300);
  for (int i = 0; i < preview.width * preview.height; ++i)
    preview.rgb.insert(preview.rgb.end(), kRed.begin(), kRed.end());
  picture.preview = std::move(preview);
  const std::string path = dir.File("p.dng");
  fixtures::WriteFile(path, fixtures::WriteDng(picture));
  return path;
}

TEST(LoadThumbnail, RawFilesGiveTheirPreviewWhenItIsLargeEnough) {
  test::ScratchFolder dir;
  using Kind = fixtures::DngPreview::Kind;
  const struct {
    const char* what;
    fixtures::DngPreview preview;
    ThumbnailRoad road;
    UprightSize read;
  } cases[] = {
      {"a 400 x 300 JPEG preview, read at 3/8 to cover 100 x 100",
       {Kind::kJpeg, 400, 300, {}},
       ThumbnailRoad::kRawPreview,
       {150, 113}},
      {"a 60 x 45 preview is too small: the half-size decode instead",
       {Kind::kRgb, 60, 45, {}},
       ThumbnailRoad::kFullLoad,
       {100, 75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = WriteDng(dir, c.preview);
    Bitmap thumbnail;
    const ThumbnailResult result = LoadThumbnail(path, 100, thumbnail);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.road, c.road);
    EXPECT_EQ(result.read, c.read);
    ASSERT_EQ((UprightSize{thumbnail.width(), thumbnail.height()}), (UprightSize{100, 75}));
    if (c.road == ThumbnailRoad::kRawPreview) {
      EXPECT_TRUE(IsRed(thumbnail, 50, 37));
    } else {  // the sensor's bright left and dark right halves
      EXPECT_GT(thumbnail.row(37)[3 * 25 + 1], thumbnail.row(37)[3 * 75 + 1] + 60);
    }
  }
}

TEST(LoadThumbnail, FailuresSayWhyAndLeaveNothing) {
  test::ScratchFolder dir;
  const std::string png = dir.File("p.png");
  test::WriteTestPng(png, 20, 20);
  test::WriteBytes(dir.File("broken.jpg"), "not a picture");
  const struct {
    std::string path;
    int max_side;
  } cases[] = {{dir.File("missing.png"), 100}, {dir.File("broken.jpg"), 100}, {png, 0}};
  for (const auto& c : cases) {
    Bitmap thumbnail(5, 5);
    const ThumbnailResult result = LoadThumbnail(c.path, c.max_side, thumbnail);
    EXPECT_FALSE(result) << c.path;
    EXPECT_NE(result.reason, "") << c.path;
    EXPECT_TRUE(thumbnail.empty()) << c.path;
  }
}

// The dialogs' previews and the explorer list's thumbnails run on many threads at once.
TEST(PreviewEntries, GiveTheSameResultsOnSeveralThreadsAtOnce) {
  test::ScratchFolder dir;
  const std::string jpeg = WriteHalvesJpeg(dir, "p.jpg", 1600, 1200, 6);
  const std::string png = dir.File("p.png");
  test::WriteTestPng(png, 300, 200, 4);
  TextCommand text;
  text.text = "批量处理 Zelu";
  text.font_name = "DejaVu Sans";
  text.source_width = 200;
  text.shadow = true;
  const auto work = [&] {
    std::array<Bitmap, 3> results;
    LoadThumbnail(jpeg, 160, results[0]);
    LoadThumbnail(png, 100, results[1]);
    results[2] = testing::PatternBitmap(400, 300, 24, 5);
    DrawTextBlock(results[2], text, text.text);
    return results;
  };
  const std::array<Bitmap, 3> serial = work();
  for (const Bitmap& result : serial) ASSERT_FALSE(result.empty());
  std::vector<std::array<Bitmap, 3>> results(4);
  std::vector<std::thread> threads;
  for (auto& result : results) threads.emplace_back([&result, &work] { result = work(); });
  for (std::thread& thread : threads) thread.join();
  for (const auto& result : results)
    for (std::size_t i = 0; i < serial.size(); ++i)
      EXPECT_TRUE(testing::SamePixels(result[i], serial[i])) << i;
}

}  // namespace
}  // namespace zelu
