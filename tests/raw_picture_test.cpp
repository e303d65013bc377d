// RAW pictures through LibRaw, on DNG files the tests write: identification, the
// preview rule, orientation, the tone table, bad files; and a genuine camera file when
// the machine has one.
#include "engine/formats/raw_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/file_io.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/raw_decode.h"
#include "engine/formats/raw_identify.h"
#include "engine/formats/raw_metadata.h"
#include "engine/formats/raw_preview.h"
#include "engine/formats/raw_reader.h"
#include "engine/metadata/raw_summary.h"
#include "engine/metadata/template_tokens.h"
#include "fixtures/dng_writer.h"
#include "pixel_fixtures.h"
#include "scoped_pixel_limit.h"
#include "test_support.h"

namespace zelu {
namespace {

using fixtures::Bytes;
using fixtures::DngPicture;
using fixtures::DngPreview;

// A Canon EOS 30D file shipped in Debian's rawtran-doc package.
const char kCameraFile[] = "/usr/share/doc/rawtran/IMG_5952.CR2";

constexpr int kMosaicWidth = 200;
constexpr int kMosaicHeight = 150;

// 200 x 150 sensor: left half near white, right half dark.
DngPicture HalvesMosaic(int orientation = 1) {
  DngPicture picture;
  picture.width = kMosaicWidth;
  picture.height = kMosaicHeight;
  picture.orientation = orientation;
  for (int y = 0; y < kMosaicHeight; ++y)
    for (int x = 0; x < kMosaicWidth; ++x)
      picture.mosaic.push_back(x < kMosaicWidth / 2 ? 3000 : 300);
  return picture;
}

// Preview pixel (x, y) is RGB (x, y, 7): every position tells where it came from.
DngPreview PositionPreview(DngPreview::Kind kind, int width, int height) {
  DngPreview preview{kind, width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      preview.rgb.insert(preview.rgb.end(),
                         {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7});
  return preview;
}

// A JPEG-friendly preview: one strong red.
DngPreview RedPreview(int width, int height) {
  DngPreview preview{DngPreview::Kind::kJpeg, width, height, {}};
  for (int i = 0; i < width * height; ++i) preview.rgb.insert(preview.rgb.end(), {220, 20, 20});
  return preview;
}

DngPicture WithPreview(DngPicture picture, DngPreview preview) {
  picture.preview = std::move(preview);
  return picture;
}

// Blue, green, red of a bitmap pixel.
std::array<int, 3> Bgr(const Bitmap& bitmap, int x, int y) {
  const std::uint8_t* p = bitmap.row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

int Grey(const Bitmap& bitmap, int x, int y) {
  const auto bgr = Bgr(bitmap, x, y);
  return (bgr[0] + bgr[1] + bgr[2]) / 3;
}

class RawPictureTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_.File(name);
    fixtures::WriteFile(path, bytes);
    return path;
  }
  std::string WriteDng(const std::string& name, const DngPicture& picture) {
    return Write(name, fixtures::WriteDng(picture));
  }

  test::ScratchFolder folder_;
};

TEST(RawPreviewRule, PreviewMustBeWiderThanFourFifthsOfTheHalfSizeWidth) {
  const struct {
    int preview_width, output_width;
    bool taken;
  } cases[] = {
      {1600, 4000, false},  // 5 x 1600 = 8000 is not above 4 x 2000 = 8000
      {1601, 4000, true},  {80, 200, false},
      {81, 200, true},     {1600, 4001, false},  // the target is 4001 / 2 = 2000
      {1601, 4001, true},  {0, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreviewWideEnough(c.preview_width, c.output_width), c.taken)
        << c.preview_width << " for " << c.output_width;
}

TEST(RawToneTable, IsThe045PowerCurveToTheNearestLevel) {
  const auto& table = RawToneTable();
  // Worked by hand: 255 x (1 / 65535)^0.45 = 1.73; 255 x 0.5^0.45 = 186.7.
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[1], 2);
  EXPECT_EQ(table[32768], 187);
  EXPECT_EQ(table[65535], 255);
  for (int v = 0; v < 65536; ++v) {
    const long level = std::lround(255.0L * std::pow(v / 65535.0L, 0.45L));
    ASSERT_EQ(table[v], std::clamp(level, 0L, 255L)) << v;
  }
}

TEST_F(RawPictureTest, IdentifiesSizeAfterOrientationAndShootingData) {
  const struct {
    int orientation, width, height, angle;
  } cases[] = {
      {1, 200, 150, 0},
      {3, 200, 150, 180},
      {6, 150, 200, 90},
      {8, 150, 200, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    DngPicture picture = HalvesMosaic(c.orientation);
    picture.make = "Acme";
    picture.model = "RX 1";
    picture.exposure_time = {1, 60};
    picture.f_number = {56, 10};
    picture.focal_length = {35, 1};
    picture.iso = 400;
    const std::string path = WriteDng("p.dng", picture);

    RawIdentity identity;
    ASSERT_TRUE(IdentifyRaw(path, identity));
    EXPECT_EQ(identity.width, c.width);
    EXPECT_EQ(identity.height, c.height);
    EXPECT_EQ(identity.orientation_angle, c.angle);
    EXPECT_EQ(identity.iso_speed, 400);
    EXPECT_FLOAT_EQ(identity.shutter_seconds, 1.0f / 60);
    EXPECT_FLOAT_EQ(identity.aperture, 5.6f);
    EXPECT_FLOAT_EQ(identity.focal_length_mm, 35.0f);
    EXPECT_EQ(identity.maker, "Acme");
    EXPECT_EQ(identity.model, "RX 1");

    int width = 0, height = 0;
    ASSERT_TRUE(RawGetSize(path, &width, &height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// The worked case 1600 / 4000 and 1601 scaled down: output 200 wide, half size 100, a
// preview is taken from 81 pixels up.
// The summary lines, the EXIF tokens and metadata presence of a RAW file all come from
// its identification; the line formats are "%6.2f", "%1.2f 秒" and "%6.2f mm".
TEST_F(RawPictureTest, SummaryTokensAndPresenceComeFromTheIdentification) {
  DngPicture picture = HalvesMosaic(6);
  picture.make = "Acme";
  picture.model = "RX 1";
  picture.exposure_time = {5, 2};
  picture.f_number = {8, 1};
  picture.iso = 100;
  picture.focal_length = {105, 2};
  const std::string path = WriteDng("p.dng", picture);

  RawMetadata metadata;
  ASSERT_TRUE(ReadRawMetadata(path, metadata));
  EXPECT_EQ(metadata.orientation_degrees, 90);
  EXPECT_EQ(RawMetadataSummary(path),
            (std::vector<std::string>{"制造商/机型=Acme/RX 1", "方向=90 度", "光圈系数=F  8.00",
                                      "ISO感光度=100", "快门速度=2.50 秒", "焦距= 52.50 mm"}));
  // Maker and model split the first line at "/"; the other RAW tokens take the values of
  // their lines, and the EXIF tokens a RAW file does not answer are empty.
  EXPECT_EQ(ExpandTemplateTokens("<EXIF:制造商>|<EXIF:相机类型>|<EXIF:光圈系数>|<EXIF:快门速度>|"
                                 "<EXIF:焦距>|<EXIF:ISO感光度>|<EXIF:闪光灯><EXIF:拍摄日期>",
                                 path, "p", 1, 0, nullptr),
            "Acme|RX 1|F  8.00|2.50 秒| 52.50 mm|100|");
  EXPECT_TRUE(HasExif(path));

  const std::string junk = Write("junk.nef", Bytes(100, 'x'));
  EXPECT_FALSE(ReadRawMetadata(junk, metadata));
  EXPECT_TRUE(RawMetadataSummary(junk).empty());
  EXPECT_FALSE(HasExif(junk));
}

TEST_F(RawPictureTest, PreviewWhenWideEnoughHalfSizeDecodeOtherwise) {
  const struct {
    DngPreview preview;
    int width, height;  // of the loaded picture
    bool red;           // the preview's colour rather than the mosaic's halves
  } cases[] = {
      {RedPreview(81, 61), 81, 61, true},
      {RedPreview(80, 60), 100, 75, false},
      {PositionPreview(DngPreview::Kind::kRgb, 81, 61), 81, 61, false},
      {PositionPreview(DngPreview::Kind::kRgb, 80, 60), 100, 75, false},
      {{}, 100, 75, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "preview " << c.preview.width);
    const std::string path = WriteDng("p.dng", WithPreview(HalvesMosaic(), c.preview));
    Bitmap bitmap;
    ASSERT_TRUE(LoadPicture(bitmap, path, 1));
    EXPECT_EQ(bitmap.bits_per_pixel(), 24);
    EXPECT_EQ(bitmap.width(), c.width);
    EXPECT_EQ(bitmap.height(), c.height);
    if (c.red) {
      const auto bgr = Bgr(bitmap, 40, 30);
      EXPECT_GT(bgr[2], 180);
      EXPECT_LT(bgr[0], 60);
    }
    if (c.width == 100) {  // the decoded mosaic: bright left half, dark right half
      EXPECT_GT(Grey(bitmap, 25, 37), Grey(bitmap, 75, 37) + 60);
    }
  }
}

TEST_F(RawPictureTest, PreviewsTurnByTheCameraOrientation) {
  constexpr int w = 81, h = 61;
  // Old (x, y) of new (x, y) for each orientation tag; the sizes exchange at 90 and 270.
  const struct {
    int orientation;
    bool exchanged;
    std::array<int, 2> (*source)(int x, int y);
  } cases[] = {
      {1, false,
       [](int x, int y) {
         return std::array{x, y};
       }},
      {3, false,
       [](int x, int y) {
         return std::array{w - 1 - x, h - 1 - y};
       }},
      {6, true,
       [](int x, int y) {
         return std::array{y, h - 1 - x};
       }},  // right 90
      {8, true,
       [](int x, int y) {
         return std::array{w - 1 - y, x};
       }},  // left 90
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    const std::string path = WriteDng(
        "p.dng",
        WithPreview(HalvesMosaic(c.orientation), PositionPreview(DngPreview::Kind::kRgb, w, h)));
    Bitmap bitmap;
    int width = 0, height = 0;
    ASSERT_TRUE(RawPreview(bitmap, path, 200, 150, &width, &height));
    EXPECT_EQ(width, c.exchanged ? h : w);
    EXPECT_EQ(height, c.exchanged ? w : h);
    ASSERT_EQ(bitmap.width(), width);
    ASSERT_EQ(bitmap.height(), height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const auto [ox, oy] = c.source(x, y);
        ASSERT_EQ(Bgr(bitmap, x, y), (std::array<int, 3>{7, oy, ox})) << x << "," << y;
      }

    // Through the loader the same preview is the picture: 5 x 81 > 4 x (output width / 2).
    Bitmap loaded;
    ASSERT_TRUE(LoadPicture(loaded, path, 1));
    EXPECT_EQ(loaded.width(), width);
    EXPECT_EQ(loaded.height(), height);
  }
}

// An 81 x 61 JPEG preview toward an upright 15 x 20 target: the smallest scale k / 8 with
// ceil(81k / 8) >= 20 and ceil(61k / 8) >= 15 (the target as the sensor sees it) is 2 / 8,
// 21 x 16, turned to 16 x 21; the reported size stays the full one.
TEST_F(RawPictureTest, JpegPreviewIsReducedTowardTheTarget) {
  const std::string path = WriteDng("p.dng", WithPreview(HalvesMosaic(6), RedPreview(81, 61)));
  Bitmap bitmap;
  int width = 0, height = 0;
  ASSERT_TRUE(RawPreview(bitmap, path, 15, 20, &width, &height));
  EXPECT_EQ(bitmap.width(), 16);
  EXPECT_EQ(bitmap.height(), 21);
  EXPECT_EQ(width, 61);
  EXPECT_EQ(height, 81);
}

TEST_F(RawPictureTest, DecodesTurnByTheCameraOrientation) {
  // Where the bright left half of the sensor ends up, as a point inside it and a point
  // inside the dark half, in the 100 x 75 (or 75 x 100) half-size picture.
  const struct {
    int orientation, width, height;
    std::array<int, 2> bright, dark;
  } cases[] = {
      {1, 100, 75, {25, 37}, {75, 37}},
      {3, 100, 75, {75, 37}, {25, 37}},
      {6, 75, 100, {37, 25}, {37, 75}},  // turned right: the left half goes to the top
      {8, 75, 100, {37, 75}, {37, 25}},  // turned left: to the bottom
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    const std::string path = WriteDng("p.dng", HalvesMosaic(c.orientation));
    for (auto decode : {RawDecodeHalfSize, RawDecodeCameraDefaults, RawDecodeDirect}) {
      Bitmap bitmap;
      ASSERT_TRUE(decode(bitmap, path));
      ASSERT_EQ(bitmap.width(), c.width);
      ASSERT_EQ(bitmap.height(), c.height);
      EXPECT_GT(Grey(bitmap, c.bright[0], c.bright[1]), Grey(bitmap, c.dark[0], c.dark[1]) + 60);
    }
  }
}

TEST_F(RawPictureTest, DecodeIsRefusedOverThePixelLimit) {
  const std::string path = WriteDng("p.dng", HalvesMosaic());
  Bitmap bitmap;
  {
    const ScopedPixelLimit limit({.max_side = 199, .max_pixels = 1'000'000});
    std::string reason;
    EXPECT_FALSE(LoadPicture(bitmap, path, 1, &reason));
    EXPECT_TRUE(bitmap.empty());
    // The reader process refused it: the reason says so, not "damaged".
    EXPECT_EQ(reason, "larger than the pixel limit");
  }
  {
    const ScopedPixelLimit limit({.max_side = 200, .max_pixels = 200 * 150 - 1});
    EXPECT_FALSE(LoadPicture(bitmap, path, 1));
  }
  EXPECT_TRUE(LoadPicture(bitmap, path, 1));
}

TEST_F(RawPictureTest, UnrecognisedAndTruncatedFilesFailCleanly) {
  const Bytes whole = fixtures::WriteDng(HalvesMosaic());
  const Bytes with_preview = fixtures::WriteDng(WithPreview(HalvesMosaic(), RedPreview(81, 61)));
  const auto cut = [](Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
  };
  const Bytes jpeg = fixtures::WriteJpeg(8, 8, 3, Bytes(192, 100));
  const struct {
    std::string name;
    Bytes bytes;
  } files[] = {
      {"empty.dng", {}},
      {"jpeg.nef", jpeg},
      {"png.cr2", fixtures::WritePng({.width = 2, .height = 2, .rows = Bytes(12, 9)})},
      {"text.arw", Bytes(5000, 'x')},
      {"header.crw", cut(whole, 8)},
      {"cut-ifd.dng", cut(whole, 100)},
      {"half.dng", cut(whole, whole.size() / 2)},  // the IFDs whole, the mosaic short
      {"cut-mosaic.dng", cut(whole, whole.size() - 1000)},
      {"cut-mosaic.srf", cut(with_preview, with_preview.size() - 1000)},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = Write(f.name, f.bytes);
    Bitmap bitmap(4, 4);
    EXPECT_FALSE(RawDecodeHalfSize(bitmap, path));
    EXPECT_TRUE(bitmap.empty());
    EXPECT_FALSE(RawDecodeCameraDefaults(bitmap, path));
    if (f.name != "cut-mosaic.srf") {
      bitmap.Reset(4, 4);
      EXPECT_FALSE(LoadPicture(bitmap, path, 1));
      EXPECT_TRUE(bitmap.empty());
    }
  }
  // A file cut inside its RAW data still holds its whole preview, which stands in for
  // the picture as it would for a whole file.
  Bitmap bitmap;
  EXPECT_TRUE(
      LoadPicture(bitmap, Write("cut.dng", cut(with_preview, with_preview.size() - 1000)), 1));
  EXPECT_EQ(bitmap.width(), 81);
  EXPECT_FALSE(LoadPicture(bitmap, folder_.File("missing.dng"), 1));
}

// LibRaw 0.20 would read three times the stored preview length into a buffer of width x
// height x 3: such a preview is refused and the file decoded instead.
TEST_F(RawPictureTest, LayerPreviewLongerThanItsSizeIsRefused) {
  const std::string path = WriteDng(
      "p.dng", WithPreview(HalvesMosaic(), PositionPreview(DngPreview::Kind::kLayers, 90, 60)));
  Bitmap bitmap;
  int width = 0, height = 0;
  EXPECT_FALSE(RawPreview(bitmap, path, 200, 150, &width, &height));
  EXPECT_TRUE(bitmap.empty());
  ASSERT_TRUE(LoadPicture(bitmap, path, 1));
  EXPECT_EQ(bitmap.width(), 100);
  EXPECT_EQ(bitmap.height(), 75);
}

TEST_F(RawPictureTest, RawFilesHaveMetadataWhenIdentified) {
  EXPECT_TRUE(HasExif(WriteDng("p.nef", HalvesMosaic())));  // by content, any RAW extension
  EXPECT_FALSE(HasExif(Write("jpeg.cr2", fixtures::WriteJpeg(8, 8, 3, Bytes(192, 100)))));
  EXPECT_FALSE(HasExif(folder_.File("missing.dng")));
}

TEST_F(RawPictureTest, DecodesOnSeveralThreadsAtOnce) {
  const std::string paths[] = {
      WriteDng("a.dng", HalvesMosaic(1)),
      WriteDng("b.dng", HalvesMosaic(6)),
      WriteDng("c.dng", WithPreview(HalvesMosaic(8), RedPreview(120, 90))),
      WriteDng("d.dng",
               WithPreview(HalvesMosaic(3), PositionPreview(DngPreview::Kind::kRgb, 90, 70))),
  };
  std::vector<Bitmap> reference(std::size(paths));
  for (std::size_t i = 0; i < std::size(paths); ++i)
    ASSERT_TRUE(LoadPicture(reference[i], paths[i], 1));

  std::vector<std::thread> threads;
  std::vector<int> mismatches(std::size(paths), 0);
  for (std::size_t i = 0; i < std::size(paths); ++i)
    threads.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round) {
        Bitmap bitmap;
        // Row padding is not part of the picture, so the comparison is by pixels.
        if (!LoadPicture(bitmap, paths[i], 1) || !testing::SamePixels(bitmap, reference[i]))
          ++mismatches[i];
      }
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches, std::vector<int>(std::size(paths), 0));
}

// A file on which LibRaw 0.20 ends its process (a fortified string copy in its Hasselblad
// model parsing aborts): the reader process dies instead, and the file reads as damaged.
TEST(RawReader, AFileThatEndsLibRawsProcessReadsAsDamaged) {
  Bytes bytes;
  ASSERT_TRUE(ReadWholeFile(std::string(ZELU_SOURCE_DIR) +
                                "/fuzz/corpus/raw/crash-d9b414d5d5c015df9aa0b295e822057855692459",
                            bytes));
  test::ScratchFolder dir;
  const std::string path = dir.File("hasselblad.dng");
  test::WriteBytes(path, std::string(bytes.begin(), bytes.end()));
  Bitmap bitmap;
  std::string reason;
  EXPECT_FALSE(LoadPicture(bitmap, path, 1, &reason));
  EXPECT_EQ(reason, "damaged file, or a kind of this format that cannot be read");
  RawMetadata metadata;
  EXPECT_FALSE(ReadRawMetadata(path, metadata));
}

// Figures from exiftool and LibRaw's own raw-identify for this file: 3596 x 2360 sensor
// with an output of 3522 x 2348, a 1728 x 1152 JPEG preview, ISO 640, 1/400 s, f/22,
// 22 mm, no orientation.
TEST(RawCameraFile, GenuineCanonFileLoads) {
  if (!std::filesystem::exists(kCameraFile)) GTEST_SKIP() << "install rawtran-doc";
  RawIdentity identity;
  ASSERT_TRUE(IdentifyRaw(kCameraFile, identity));
  EXPECT_EQ(identity.width, 3522);
  EXPECT_EQ(identity.height, 2348);
  EXPECT_EQ(identity.iso_speed, 640);
  EXPECT_FLOAT_EQ(identity.shutter_seconds, 1.0f / 400);
  EXPECT_FLOAT_EQ(identity.aperture, 22.0f);
  EXPECT_FLOAT_EQ(identity.focal_length_mm, 22.0f);
  EXPECT_EQ(identity.orientation_angle, 0);
  EXPECT_EQ(identity.maker, "Canon");
  EXPECT_EQ(identity.model, "EOS 30D");

  EXPECT_EQ(RawMetadataSummary(kCameraFile),
            (std::vector<std::string>{"制造商/机型=Canon/EOS 30D", "方向=0 度", "光圈系数=F 22.00",
                                      "ISO感光度=640", "快门速度=0.00 秒", "焦距= 22.00 mm"}));
  EXPECT_EQ(
      ExpandTemplateTokens("<EXIF:相机类型> <EXIF:ISO感光度>", kCameraFile, "", 1, 0, nullptr),
      "EOS 30D 640");

  // 5 x 1728 > 4 x (3522 / 2): the preview is the picture.
  Bitmap bitmap;
  ASSERT_TRUE(LoadPicture(bitmap, kCameraFile, 1));
  EXPECT_EQ(bitmap.width(), 1728);
  EXPECT_EQ(bitmap.height(), 1152);

  ASSERT_TRUE(RawDecodeHalfSize(bitmap, kCameraFile));
  EXPECT_EQ(bitmap.width(), 3522 / 2);
  EXPECT_EQ(bitmap.height(), 2348 / 2);
}

}  // namespace
}  // namespace zelu
