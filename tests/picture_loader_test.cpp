#include "formats/picture_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>

#include "fixtures/image_writers.h"

namespace zelu {
namespace {

using fixtures::Bytes;

class PictureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("zelu-loader-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    fixtures::WriteFile(path, bytes);
    return path;
  }

  std::filesystem::path folder_;
};

// 32 x 16: left half red, right half blue.
Bytes RedBlueJpeg(const fixtures::JpegOptions& options = {}) {
  return fixtures::WriteJpeg(
      32, 16, 3,
      fixtures::BlockSamples(32, 16,
                             [](int bx, int) {
                               return bx < 2 ? std::array<std::uint8_t, 3>{255, 0, 0}
                                             : std::array<std::uint8_t, 3>{0, 0, 255};
                             }),
      options);
}

// 'R' or 'B' for a pixel that is clearly red or blue.
char ColourAt(const Bitmap& bmp, int x, int y) {
  const std::uint8_t* p = bmp.row(y) + 3 * x;
  if (p[2] > 200 && p[0] < 50) return 'R';
  if (p[0] > 200 && p[2] < 50) return 'B';
  return '?';
}

TEST_F(PictureLoaderTest, ExifOrientationTurnsTheJpegUpright) {
  const struct {
    int orientation;
    int width, height;
    // Colours at the middle of the top and the bottom quarter (tall) or of the left and
    // the right quarter (wide).
    char first, second;
  } cases[] = {
      {1, 32, 16, 'R', 'B'}, {6, 16, 32, 'R', 'B'},  // clockwise: the left half goes to the top
      {8, 16, 32, 'B', 'R'},  // counter-clockwise: the right half goes to the top
      {3, 32, 16, 'B', 'R'}, {2, 32, 16, 'R', 'B'},  // mirrored orientations are left alone
      {5, 32, 16, 'R', 'B'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("orientation " + std::to_string(c.orientation));
    const std::string path = Write(
        "turn.jpg",
        RedBlueJpeg({.exif = fixtures::WriteExif(
                         {.orientation = c.orientation, .pixel_width = 32, .pixel_height = 16})}));
    Bitmap bmp;
    ASSERT_TRUE(LoadPicture(bmp, path, 1));
    ASSERT_EQ(bmp.width(), c.width);
    ASSERT_EQ(bmp.height(), c.height);
    const bool tall = c.height > c.width;
    EXPECT_EQ(ColourAt(bmp, tall ? 8 : 8, tall ? 8 : 8), c.first);
    EXPECT_EQ(ColourAt(bmp, tall ? 8 : 24, tall ? 24 : 8), c.second);
  }
}

TEST_F(PictureLoaderTest, ExifOrientationIsIgnoredWhenItWouldTurnTwice) {
  const struct {
    std::string why;
    fixtures::ExifFields exif;
  } cases[] = {
      {"size already turned", {.orientation = 6, .pixel_width = 16, .pixel_height = 32}},
      {"no EXIF size", {.orientation = 6}},
      {"saved by this program",
       {.orientation = 6,
        .pixel_width = 32,
        .pixel_height = 16,
        .software = "Zelu www.example.com"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string path = Write("still.jpg", RedBlueJpeg({.exif = fixtures::WriteExif(c.exif)}));
    Bitmap bmp;
    ASSERT_TRUE(LoadPicture(bmp, path, 1));
    EXPECT_EQ(bmp.width(), 32);
    EXPECT_EQ(bmp.height(), 16);
    EXPECT_EQ(ColourAt(bmp, 4, 8), 'R');
  }
  // Other software text does not stop the turn.
  const std::string path =
      Write("other.jpg", RedBlueJpeg({.exif = fixtures::WriteExif({.orientation = 6,
                                                                   .pixel_width = 32,
                                                                   .pixel_height = 16,
                                                                   .software = "Camera 1.0"})}));
  Bitmap bmp;
  ASSERT_TRUE(LoadPicture(bmp, path, 1));
  EXPECT_EQ(bmp.width(), 16);
}

TEST_F(PictureLoaderTest, SizeModesApplyToJpegOnly) {
  const std::string jpeg = Write("PHOTO.JPG", fixtures::WriteJpeg(13, 7, 3, Bytes(13 * 7 * 3, 99)));
  const std::string png = Write("small.png", fixtures::WritePng({.width = 13,
                                                                 .height = 7,
                                                                 .colour_type = PNG_COLOR_TYPE_GRAY,
                                                                 .rows = Bytes(13 * 7, 3)}));
  const struct { int mode, width, height; } cases[] = {{1, 13, 7}, {2, 7, 4}, {3, 4, 2}, {4, 2, 1}};
  for (const auto& c : cases) {
    Bitmap bmp;
    ASSERT_TRUE(LoadPicture(bmp, jpeg, c.mode));
    EXPECT_EQ(bmp.width(), c.width);
    EXPECT_EQ(bmp.height(), c.height);
    ASSERT_TRUE(LoadPicture(bmp, png, c.mode));
    EXPECT_EQ(bmp.width(), 13);
  }
}

TEST_F(PictureLoaderTest, EveryLibraryFormatLoadsAs24Bits) {
  const Bytes rgba_png = fixtures::WritePng({.width = 2,
                                             .height = 1,
                                             .colour_type = PNG_COLOR_TYPE_RGBA,
                                             .rows = {9, 8, 7, 255, 9, 8, 7, 0}});
  const std::vector<GifColorType> colours = {{9, 8, 7}, {0, 0, 0}};
  const fixtures::GifFrame frame = {
      .width = 2, .height = 1, .transparent_index = 1, .indexes = {0, 1}};
  const Bytes ico = fixtures::IconFile(1, rgba_png);
  const struct {
    std::string name;
    Bytes bytes;
  } files[] = {
      {"a.png", rgba_png},
      {"a.gif", fixtures::WriteGif(2, 1, colours, {frame, frame})},
      {"a.tif", fixtures::WriteTiff({{.width = 2,
                                      .height = 1,
                                      .samples_per_pixel = 4,
                                      .extra_sample = EXTRASAMPLE_UNASSALPHA,
                                      .samples = {9, 8, 7, 255, 9, 8, 7, 0}}})},
      {"a.jp2", fixtures::WriteJpeg2000(2, 1, {{9, 9}, {8, 8}, {7, 7}, {255, 0}}, true)},
      {"a.j2k", fixtures::WriteJpeg2000(2, 1, {{9, 9}, {8, 8}, {7, 7}, {255, 0}}, false)},
      {"a.ico", ico},
      {"a.cur", ico},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    Bitmap bmp;
    ASSERT_TRUE(LoadPicture(bmp, Write(f.name, f.bytes), 1));
    ASSERT_EQ(bmp.bits_per_pixel(), 24);
    ASSERT_EQ(bmp.width(), 2);
    ASSERT_EQ(bmp.height(), 1);
    // Opaque (r, g, b) = (9, 8, 7), then a transparent pixel on white.
    const Bytes expected = {7, 8, 9, 255, 255, 255};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bmp.row(0)[i], expected[i]) << i;
  }
}

TEST_F(PictureLoaderTest, UnreadableFilesFailAndLeaveTheBitmapEmpty) {
  Bytes truncated_jpeg = RedBlueJpeg();
  truncated_jpeg.resize(truncated_jpeg.size() / 2);
  Bytes truncated_png = fixtures::WritePng(
      {.width = 40, .height = 40, .colour_type = PNG_COLOR_TYPE_GRAY, .rows = Bytes(1600, 5)});
  truncated_png.resize(truncated_png.size() - 20);
  const struct {
    std::string name;
    Bytes bytes;
  } files[] = {
      {"empty.bmp", {}},
      {"empty.jpg", {}},
      {"empty.png", {}},
      {"empty.gif", {}},
      {"empty.tif", {}},
      {"empty.ico", {}},
      {"movie.swf", RedBlueJpeg()},  // never loaded, whatever it holds
      {"photo.jpg.bak", RedBlueJpeg()},
      {"cut.jpg", truncated_jpeg},
      {"cut.png", truncated_png},
      {"camera.nef", RedBlueJpeg()},  // a JPEG is no RAW file
      {"picture.tga", {0, 0, 2, 0}},  // reader not wired in
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    Bitmap bmp(4, 4);
    EXPECT_FALSE(LoadPicture(bmp, Write(f.name, f.bytes), 1));
    EXPECT_TRUE(bmp.empty());
  }
  Bitmap bmp(4, 4);
  EXPECT_FALSE(LoadPicture(bmp, (folder_ / "missing.jpg").string(), 1));
  EXPECT_TRUE(bmp.empty());
}

TEST_F(PictureLoaderTest, PictureSizeReadsJpegHeaderAndLoadsTheRest) {
  int width = 0, height = 0;
  // The header alone: a JPEG cut after its frame header still reports its size.
  Bytes jpeg = fixtures::WriteJpeg(
      400, 300, 3, fixtures::BlockSamples(400, 300, [](int bx, int by) {
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(bx * 40),
                                           static_cast<std::uint8_t>(by * 70), 0};
      }));
  jpeg.resize(jpeg.size() / 2);
  ASSERT_TRUE(PictureSize(Write("cut.jpg", jpeg), &width, &height));
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);

  ASSERT_TRUE(PictureSize(Write("p.png", fixtures::WritePng({.width = 5,
                                                             .height = 3,
                                                             .colour_type = PNG_COLOR_TYPE_GRAY,
                                                             .rows = Bytes(15, 1)})),
                          &width, &height));
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 3);

  EXPECT_FALSE(PictureSize(Write("m.swf", RedBlueJpeg()), &width, &height));
  EXPECT_FALSE(PictureSize(Write("bad.png", {1, 2, 3}), &width, &height));
}

TEST_F(PictureLoaderTest, HasExifAsksTheJpegEXIFBlock) {
  const Bytes exif = fixtures::WriteExif({.orientation = 1});
  EXPECT_TRUE(HasExif(Write("with.jpg", RedBlueJpeg({.exif = exif}))));
  EXPECT_FALSE(HasExif(Write("without.jpg", RedBlueJpeg())));
  EXPECT_FALSE(HasExif(Write("with.png", RedBlueJpeg({.exif = exif}))));    // only JPEG files
  EXPECT_FALSE(HasExif(Write("camera.cr2", RedBlueJpeg({.exif = exif}))));  // not a RAW file
  EXPECT_FALSE(HasExif((folder_ / "missing.jpg").string()));
}

TEST_F(PictureLoaderTest, LoadsOnTwoThreadsAtOnce) {
  const std::string paths[] = {
      Write("t.jpg", RedBlueJpeg({.exif = fixtures::WriteExif(
                                      {.orientation = 6, .pixel_width = 32, .pixel_height = 16})})),
      Write("t.png", fixtures::WritePng({.width = 9,
                                         .height = 9,
                                         .colour_type = PNG_COLOR_TYPE_RGB,
                                         .rows = Bytes(243, 60)})),
      Write("t.gif", fixtures::WriteGif(
                         3, 3, {{1, 2, 3}, {4, 5, 6}},
                         {{.width = 3, .height = 3, .indexes = {0, 1, 0, 1, 0, 1, 0, 1, 0}}})),
      Write("t.tif", fixtures::WriteTiff({{.width = 4, .height = 2, .samples = Bytes(24, 77)}})),
  };
  std::vector<Bitmap> reference;
  for (const std::string& path : paths) {
    reference.emplace_back();
    ASSERT_TRUE(LoadPicture(reference.back(), path, 1));
  }
  const auto same_pixels = [](const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      if (!std::equal(a.row(y), a.row(y) + 3 * a.width(), b.row(y))) return false;
    return true;
  };
  std::array<int, 2> mismatches{};
  auto work = [&](int thread) {
    Bitmap bmp;
    for (int round = 0; round < 25; ++round)
      for (std::size_t i = 0; i < std::size(paths); ++i)
        if (!LoadPicture(bmp, paths[i], 1) || !same_pixels(bmp, reference[i])) ++mismatches[thread];
  };
  std::thread first(work, 0), second(work, 1);
  first.join();
  second.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

}  // namespace
}  // namespace zelu
