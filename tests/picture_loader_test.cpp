/*
 * Checks that a file is decoded by the reader its extension selects and arrives as a 24-bit bitmap
 * with transparency laid on white, and that JPEG files get their extras: EXIF turning, reduced
 * sizes and a size query that needs the header alone. Tests build files in memory with the
 * fixtures, write them to a folder of their own and load them by path. A failed load must leave
 * the bitmap empty, and loads on two threads must not disturb each other. Bitmap rows hold blue,
 * green, red, while most fixtures take red, green, blue, so expected bytes appear swapped.
 */
#include "engine/formats/picture_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/imaging/alpha_flatten.h"
#include "fixtures/dng_writer.h"
#include "fixtures/image_writers.h"
#include "pixel_fixtures.h"
#include "readers_by_code.h"

namespace zelu {
namespace {

using fixtures::Bytes;

// Gives each test its own folder and removes it with its contents afterwards; TearDown also runs
// when an ASSERT has ended the test early.
class PictureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run at the same time out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("zelu-loader-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Returns the full path, ready for the loader. Loops pass the same name again, so a path stands
  // for the content written last.
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (folder_ / name).string();
    fixtures::WriteFile(path, bytes);
    return path;
  }

  std::filesystem::path folder_;
};

// 32 x 16: left half red, right half blue.
Bytes RedBlueJpeg(const fixtures::JpegOptions& options = {}) {
  // The callback gets the indexes of 8 x 8 blocks: 32 pixels make four columns, and bx < 2 covers
  // x below 16. The colour edge lies on a block edge, also for the 16 x 16 units of halved chroma,
  // so compression does not smear it.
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
  // Byte 0 is blue and byte 2 is red. The limits 200 and 50 leave room for JPEG rounding, and '?'
  // equals no expected value, so a blurred pixel fails the test.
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
    // The EXIF size repeats the stored 32 x 16. The turn depends on it: the next test shows that a
    // missing or already swapped size leaves the picture as it is.
    const std::string path = Write(
        "turn.jpg",
        RedBlueJpeg({.exif = fixtures::WriteExif(
                         {.orientation = c.orientation, .pixel_width = 32, .pixel_height = 16})}));
    Bitmap bmp;
    ASSERT_TRUE(LoadPicture(bmp, path, 1));
    ASSERT_EQ(bmp.width(), c.width);
    ASSERT_EQ(bmp.height(), c.height);
    const bool tall = c.height > c.width;
    // The samples sit in the middle of each half: (8, 8) and (8, 24) in a 16 x 32 picture, (8, 8)
    // and (24, 8) in a 32 x 16 one.
    EXPECT_EQ(ColourAt(bmp, tall ? 8 : 8, tall ? 8 : 8), c.first);
    EXPECT_EQ(ColourAt(bmp, tall ? 8 : 24, tall ? 24 : 8), c.second);
  }
}

TEST_F(PictureLoaderTest, ExifOrientationIsIgnoredWhenItWouldTurnTwice) {
  // Each row asks for a clockwise turn through orientation 6 but gives one reason not to do it, so
  // the picture must stay 32 x 16 with red on the left.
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
  // The stored height of 16 has become the width, so the turn took place.
  EXPECT_EQ(bmp.width(), 16);
}

TEST_F(PictureLoaderTest, SizeModesApplyToJpegOnly) {
  const std::string jpeg = Write("PHOTO.JPG", fixtures::WriteJpeg(13, 7, 3, Bytes(13 * 7 * 3, 99)));
  const std::string png = Write("small.png", fixtures::WritePng({.width = 13,
                                                                 .height = 7,
                                                                 .colour_type = PNG_COLOR_TYPE_GRAY,
                                                                 .rows = Bytes(13 * 7, 3)}));
  // The modes divide by 1, 2, 4 and 8 and round up: 13 x 7 becomes 7 x 4 in mode 2 (6.5 and 3.5),
  // 4 x 2 in mode 3 (3.25 and 1.75) and 2 x 1 in mode 4.
  const struct { int mode, width, height; } cases[] = {{1, 13, 7}, {2, 7, 4}, {3, 4, 2}, {4, 2, 1}};
  for (const auto& c : cases) {
    Bitmap bmp;
    ASSERT_TRUE(LoadPicture(bmp, jpeg, c.mode));
    EXPECT_EQ(bmp.width(), c.width);
    EXPECT_EQ(bmp.height(), c.height);
    // The bitmap still holds the reduced JPEG, so this also shows that a load replaces the old
    // size: in mode 4 the width goes from 2 back to 13.
    ASSERT_TRUE(LoadPicture(bmp, png, c.mode));
    EXPECT_EQ(bmp.width(), 13);
  }
}

TEST_F(PictureLoaderTest, EveryLibraryFormatLoadsAs24Bits) {
  // Both pixels have the colour (9, 8, 7) and differ in alpha alone. A reader that drops the alpha
  // would give (9, 8, 7) twice instead of white for the second.
  const Bytes rgba_png = fixtures::WritePng({.width = 2,
                                             .height = 1,
                                             .colour_type = PNG_COLOR_TYPE_RGBA,
                                             .rows = {9, 8, 7, 255, 9, 8, 7, 0}});
  const std::vector<GifColorType> colours = {{9, 8, 7}, {0, 0, 0}};
  // Index 1 is black in the colour table but marked as transparent, so it too has to come out
  // white. The GIF holds this frame twice, yet must load as a single 2 x 1 picture.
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
    // The depth is asserted before the bytes are compared, because the six expected bytes assume
    // three per pixel.
    ASSERT_EQ(bmp.bits_per_pixel(), 24);
    ASSERT_EQ(bmp.width(), 2);
    ASSERT_EQ(bmp.height(), 1);
    // Opaque (r, g, b) = (9, 8, 7), then a transparent pixel on white.
    const Bytes expected = {7, 8, 9, 255, 255, 255};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bmp.row(0)[i], expected[i]) << i;
  }
}

// The extension alone picks the reader: a file loads exactly as the reader of its
// extension's code reads its bytes, or fails as that reader does. Each extension is tried
// with a file of its own format, which loads when the code has a reader, and with the
// next row's file.
TEST_F(PictureLoaderTest, EachExtensionRoutesToItsOwnReader) {
  const fixtures::Picture six = fixtures::SixColours();
  const Bytes png = fixtures::WritePng({.width = 3, .height = 2, .rows = Bytes(18, 60)});
  const Bytes jpeg = fixtures::WriteJpeg(8, 8, 3, Bytes(192, 90));
  const Bytes dng = fixtures::WriteDng(
      {.width = 48, .height = 32, .mosaic = std::vector<std::uint16_t>(48 * 32, 900)});
  const Bytes pcx = fixtures::WritePcx(six, {.bits = 8, .planes = 3});
  const struct {
    std::string extension;
    FileTypeCode code;
    Bytes bytes;  // of the code's format; for codes without a reader, some other picture
  } kinds[] = {
      {".bmp", kTypeBmp, fixtures::WriteBmp(six, {})},
      {".gif", kTypeGif,
       fixtures::WriteGif(2, 1, {{1, 2, 3}, {4, 5, 6}},
                          {{.width = 2, .height = 1, .indexes = {0, 1}}})},
      {".jpg", kTypeJpeg, jpeg},
      {".png", kTypePng, png},
      {".tga", kTypeTarga, fixtures::WriteTarga(six, {})},
      {".pcx", kTypePcx, pcx},
      {".dcx", kTypeDcx, fixtures::WriteDcx({pcx})},
      {".tif", kTypeTiff,
       fixtures::WriteTiff({{.width = 3, .height = 2, .samples = Bytes(18, 40)}})},
      {".cur", kTypeCursor, fixtures::IconFile(2, png)},
      {".ico", kTypeIcon, fixtures::IconFile(1, png)},
      {".ppm", kTypePnm, fixtures::FromText("P3 2 1 255 1 2 3 4 5 6")},
      {".wbmp", kTypeWbmp, {0, 0, 3, 2, 0b01000000, 0b10100000}},
      {".jp2", kTypeJpeg2000,
       fixtures::WriteJpeg2000(2, 2, {Bytes(4, 10), Bytes(4, 20), Bytes(4, 30)}, true)},
      // LibRaw knows a file by its content: a DNG stands in for every RAW kind.
      {".dng", kTypeRaw, dng},
      {".crw", kTypeRawCrw, dng},
      {".cr2", kTypeRawCr2, dng},
      {".arw", kTypeRawSony, dng},
      {".sgi", kTypeSgi, fixtures::WriteSgi(six, 3, 1, false)},
      {".cut", kTypeCut, fixtures::SampleCut()},
      {".psd", kTypePsd, fixtures::WritePsd(six, 3, 3, true)},
      {".cel", kTypeCel, fixtures::SampleCel()},
      {".wmf", kTypeWmf,
       fixtures::WriteWmf({fixtures::WmfStretchDib(six, {0, 0, 3, 2})}, true, {0, 0, 3, 2})},
      {".emf", kTypeEmf, fixtures::WriteEmf({0, 0, 4, 3}, {fixtures::EmrBitBlt(six, 1, 1)})},
      {".pcd", kTypePcd, jpeg},
      {".rla", kTypeRla, png},
      {".psp", kTypePsp, fixtures::WritePsd(six, 3, 3, false)},
      {".swf", kTypeSwf, jpeg},
      {".txt", kTypeNotPicture, png},
  };
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    const auto& name = kinds[i];
    // A null reader means that the code has none; any file with that extension then has to fail,
    // even one with valid PNG or JPEG bytes inside.
    const DecodeFunction reader = ReaderOf(name.code);
    // Two files go under each extension: its own and that of the next row, with the last row
    // wrapping round to the first. The name stays and the content changes, so a loader that looked
    // at the content to choose a reader would be caught.
    for (const auto* content : {&name, &kinds[(i + 1) % std::size(kinds)]}) {
      SCOPED_TRACE(content->extension + " file named " + name.extension);
      Bitmap loaded;
      const bool ok = LoadPicture(loaded, Write("p" + name.extension, content->bytes), 1);
      Bitmap expected;
      // A reader that reports success but leaves an empty bitmap counts as failed here, and the
      // loader has to agree.
      const bool expected_ok =
          reader != nullptr && reader(content->bytes, expected) && !expected.empty();
      EXPECT_EQ(ok, expected_ok);
      // Checks the table itself: a file in its own format must load whenever a reader exists.
      // Without this, a broken sample would fail in both the loader and the reader and pass
      // unnoticed.
      if (content == &name) EXPECT_EQ(ok, reader != nullptr);
      if (ok && expected_ok) {
        // The loader lays transparency on white and the bare reader does not, so its result needs
        // the same step before the pixels can match.
        FlattenOntoWhite(expected);
        EXPECT_TRUE(testing::SamePixels(loaded, expected));
      }
    }
  }
}

TEST_F(PictureLoaderTest, UnreadableFilesFailAndLeaveTheBitmapEmpty) {
  // Half the file keeps the headers and loses scan data. libjpeg can finish such a stream with no
  // more than a warning, so the loader has to treat the missing data as a failure.
  Bytes truncated_jpeg = RedBlueJpeg();
  truncated_jpeg.resize(truncated_jpeg.size() / 2);
  Bytes truncated_png = fixtures::WritePng(
      {.width = 40, .height = 40, .colour_type = PNG_COLOR_TYPE_GRAY, .rows = Bytes(1600, 5)});
  // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 of the chunk
  // before it.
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
      {"picture.tga", {0, 0, 2, 0}},  // a header cut short
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    // Starts with a 4 x 4 bitmap, so that empty() proves the failed load cleared it; an empty one
    // would pass without any clearing.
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
  // The picture varies from block to block, so the scan data make up most of the file, and the
  // first half still contains the frame header with the size.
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

  // The size query follows the extension as loading does: JPEG bytes named .swf have no size, and
  // three bytes named .png fail to load.
  EXPECT_FALSE(PictureSize(Write("m.swf", RedBlueJpeg()), &width, &height));
  EXPECT_FALSE(PictureSize(Write("bad.png", {1, 2, 3}), &width, &height));
}

TEST_F(PictureLoaderTest, HasExifAsksTheJpegEXIFBlock) {
  // Orientation 1 asks for no turn: what counts here is that the block is present, not what it
  // says.
  const Bytes exif = fixtures::WriteExif({.orientation = 1});
  EXPECT_TRUE(HasExif(Write("with.jpg", RedBlueJpeg({.exif = exif}))));
  EXPECT_FALSE(HasExif(Write("without.jpg", RedBlueJpeg())));
  EXPECT_FALSE(HasExif(Write("with.png", RedBlueJpeg({.exif = exif}))));    // only JPEG files
  EXPECT_FALSE(HasExif(Write("camera.cr2", RedBlueJpeg({.exif = exif}))));  // not a RAW file
  EXPECT_FALSE(HasExif((folder_ / "missing.jpg").string()));
}

TEST_F(PictureLoaderTest, LoadsOnTwoThreadsAtOnce) {
  // Four formats with four sizes, so the threads are often in different decoding libraries or in
  // the same one at once. The JPEG includes the EXIF turn.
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
  // Loaded on one thread before the others start, and only read afterwards, so the threads can
  // share these bitmaps without a lock.
  std::vector<Bitmap> reference;
  for (const std::string& path : paths) {
    reference.emplace_back();
    ASSERT_TRUE(LoadPicture(reference.back(), path, 1));
  }
  const auto same_pixels = [](const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    // Compares 3 x width bytes of each row and leaves out any padding behind them, whose content
    // is not part of the picture.
    for (int y = 0; y < a.height(); ++y)
      if (!std::equal(a.row(y), a.row(y) + 3 * a.width(), b.row(y))) return false;
    return true;
  };
  // Each thread counts in its own element, which needs no lock; the counts are read after both
  // joins.
  std::array<int, 2> mismatches{};
  auto work = [&](int thread) {
    // One bitmap per thread is used for all rounds, so each load also has to replace a picture of
    // another size.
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
