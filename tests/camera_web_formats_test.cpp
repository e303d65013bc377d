// HEIF, AVIF, WebP and JPEG XL files made by the standard tools at test time, read back.
#include <gtest/gtest.h>
#include <libheif/heif.h>

#include <array>
#include <cmath>
#include <string>

#include "camera_exif_fixture.h"
#include "engine/formats/file_types.h"
#include "engine/formats/picture_exif.h"
#include "engine/formats/picture_loader.h"
#include "engine/formats/thumbnail_loader.h"
#include "engine/metadata/template_tokens.h"
#include "fixtures/image_writers.h"
#include "scoped_pixel_limit.h"
#include "test_support.h"

namespace zelu {
namespace {

using fixtures::Bytes;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A soft gradient with a white 16 x 12 patch in the top left corner, which tells how a
// picture was turned.
std::array<std::uint8_t, 3> SampleAt(int x, int y) {
  if (x < 16 && y < 12) return {255, 255, 255};
  return {static_cast<std::uint8_t>(40 + 2 * x), static_cast<std::uint8_t>(60 + 2 * y), 120};
}

Bytes SampleRows(int width, int height) {
  Bytes rows;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (std::uint8_t sample : SampleAt(x * kWidth / width, y * kHeight / height))
        rows.push_back(sample);
  return rows;
}

Bytes SamplePng(int width, int height) {
  return fixtures::WritePng({width, height, PNG_COLOR_TYPE_RGB, 8, SampleRows(width, height)});
}

Bytes CameraExif(int orientation) {
  return test::ExifBlockBuilder()
      .Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "TestCam")
      .Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION, static_cast<std::uint16_t>(orientation))
      .Long(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, kWidth)
      .Long(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, kHeight)
      .Save();
}

// Peak signal-to-noise ratio of the bitmap against the sample picture, in dB.
double Psnr(const Bitmap& bitmap) {
  double squared = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::array<std::uint8_t, 3> rgb = SampleAt(x, y);
      const std::uint8_t* bgr = bitmap.row(y) + 3 * x;
      for (int c = 0; c < 3; ++c) {
        const double d = static_cast<double>(bgr[2 - c]) - rgb[static_cast<std::size_t>(c)];
        squared += d * d;
      }
    }
  const double mean = squared / (kWidth * kHeight * 3);
  return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// Where the white patch ended up: "TL", "TR", "BL", "BR", or "?" when in no corner.
std::string WhiteCorner(const Bitmap& bitmap) {
  const auto white = [&](int x, int y) {
    const std::uint8_t* p = bitmap.row(y) + 3 * x;
    return p[0] > 230 && p[1] > 230 && p[2] > 230;
  };
  const int right = bitmap.width() - 3, bottom = bitmap.height() - 3;
  if (white(2, 2)) return "TL";
  if (white(right, 2)) return "TR";
  if (white(2, bottom)) return "BL";
  if (white(right, bottom)) return "BR";
  return "?";
}

// The samples are made once for the suite: the tools take a moment each.
class CameraWebFormats : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test::ScratchFolder();
    const auto file = [](const std::string& name) { return folder_->File(name); };
    fixtures::WriteFile(file("picture.png"), SamplePng(kWidth, kHeight));
    fixtures::WriteFile(file("large.png"), SamplePng(1600, 1200));
    fixtures::WriteFile(file("second.png"), SamplePng(kWidth, kHeight));
    fixtures::JpegOptions options;
    options.exif = CameraExif(6);
    fixtures::WriteFile(
        file("camera.jpg"),
        fixtures::WriteJpeg(kWidth, kHeight, 3, SampleRows(kWidth, kHeight), options));
    const test::ShellResult made =
        test::RunShell(std::string(ZELU_FORMAT_SAMPLES_SCRIPT) + " " + file("picture.png") + " " +
                       file("camera.jpg") + " " + file("large.png") + " " + file("second.png") +
                       " " + file("samples") + " 2>&1");
    ASSERT_EQ(made.status, 0) << made.output;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string Sample(const std::string& name) { return folder_->File("samples/" + name); }

  static test::ScratchFolder* folder_;
};
test::ScratchFolder* CameraWebFormats::folder_ = nullptr;

TEST_F(CameraWebFormats, EveryExtensionIsAPictureAndOnlyTwoAreWritten) {
  struct Case {
    const char* name;
    FileTypeCode code;
    bool writable;
  };
  for (const Case& c : {Case{"a.heic", kTypeHeif, false}, Case{"a.HEIF", kTypeHeif, false},
                        Case{"a.hif", kTypeHeif, false}, Case{"a.avif", kTypeAvif, true},
                        Case{"a.webp", kTypeWebp, true}, Case{"a.jxl", kTypeJxl, false}}) {
    EXPECT_EQ(FileTypeOf(c.name), c.code) << c.name;
    EXPECT_TRUE(IsPicture(c.name)) << c.name;
    EXPECT_EQ(IsWritable(c.name), c.writable) << c.name;
  }
}

TEST_F(CameraWebFormats, PixelsWithinTheCodecsTolerance) {
  struct Case {
    const char* file;
    double least_psnr;  // 99 means exact
  };
  // Lossless files give the samples exactly; lossy ones at quality 90 stay close.
  for (const Case& c :
       {Case{"lossless.webp", 99}, Case{"animated.webp", 99}, Case{"lossless.jxl", 99},
        Case{"lossy.webp", 30}, Case{"picture.heic", 30}, Case{"picture.avif", 30},
        Case{"avifenc.avif", 30}, Case{"ten-bit.heic", 30}}) {
    Bitmap bitmap;
    std::string reason;
    ASSERT_TRUE(LoadPicture(bitmap, Sample(c.file), 1, &reason)) << c.file << ": " << reason;
    ASSERT_EQ(bitmap.width(), kWidth) << c.file;
    ASSERT_EQ(bitmap.height(), kHeight) << c.file;
    EXPECT_EQ(bitmap.bits_per_pixel(), 24) << c.file;
    EXPECT_GE(Psnr(bitmap), c.least_psnr) << c.file;
  }
}

TEST_F(CameraWebFormats, TurnedUprightExactlyOnce) {
  struct Case {
    const char* file;
    int width, height;
    const char* corner;
  };
  // WebP has no orientation of its own, so the EXIF one counts, as for a JPEG. A JPEG XL
  // made from the camera JPEG carries orientation 6 in its codestream as well as in EXIF,
  // and heif-enc copies the EXIF block without a container rotation: HEIF and JPEG XL obey
  // their own orientation only.
  for (const Case& c :
       {Case{"camera.webp", kHeight, kWidth, "TR"}, Case{"camera.jxl", kHeight, kWidth, "TR"},
        Case{"camera.heic", kWidth, kHeight, "TL"}}) {
    Bitmap bitmap;
    ASSERT_TRUE(LoadPicture(bitmap, Sample(c.file), 1)) << c.file;
    EXPECT_EQ(bitmap.width(), c.width) << c.file;
    EXPECT_EQ(bitmap.height(), c.height) << c.file;
    EXPECT_EQ(WhiteCorner(bitmap), c.corner) << c.file;
  }
}

// A phone's HEIC: the pixels stored sideways with an irot box, and EXIF orientation 6
// saying the same. Written with libheif's own encoder, as heif-enc sets no rotation.
TEST_F(CameraWebFormats, HeicWithIrotAndExifOrientationComesOutUprightOnce) {
  heif_context* context = heif_context_alloc();
  heif_encoder* encoder = nullptr;
  ASSERT_EQ(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code,
            heif_error_Ok);
  heif_image* image = nullptr;
  heif_image_create(kWidth, kHeight, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
  heif_image_add_plane(image, heif_channel_interleaved, kWidth, kHeight, 8);
  int stride = 0;
  std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  const Bytes rows = SampleRows(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(rows.begin() + y * kWidth * 3, kWidth * 3, plane + y * stride);
  heif_encoding_options* options = heif_encoding_options_alloc();
  options->image_orientation = heif_orientation_rotate_90_cw;
  heif_image_handle* handle = nullptr;
  heif_encoder_set_lossy_quality(encoder, 90);
  ASSERT_EQ(heif_context_encode_image(context, image, encoder, options, &handle).code,
            heif_error_Ok);
  const Bytes exif = CameraExif(6);
  heif_context_add_exif_metadata(context, handle, exif.data() + 6,
                                 static_cast<int>(exif.size() - 6));
  const std::string path = folder_->File("phone.heic");
  ASSERT_EQ(heif_context_write_to_file(context, path.c_str()).code, heif_error_Ok);
  heif_image_handle_release(handle);
  heif_encoding_options_free(options);
  heif_image_release(image);
  heif_encoder_release(encoder);
  heif_context_free(context);

  Bitmap bitmap;
  ASSERT_TRUE(LoadPicture(bitmap, path, 1));
  EXPECT_EQ(bitmap.width(), kHeight);
  EXPECT_EQ(bitmap.height(), kWidth);
  // A quarter turn clockwise takes the top left corner to the top right; a second turn
  // would take it to the bottom right.
  EXPECT_EQ(WhiteCorner(bitmap), "TR");
}

TEST_F(CameraWebFormats, ExifBlocksServeMetadataAndTokens) {
  for (const char* file : {"camera.webp", "camera.heic", "camera.jxl"}) {
    std::vector<std::uint8_t> block;
    ASSERT_TRUE(ReadExifBlock(Sample(file), block)) << file;
    EXPECT_TRUE(HasExif(Sample(file))) << file;
    EXPECT_EQ(ExpandTemplateTokens("<EXIF:制造商>", Sample(file), "camera", 1, 1, nullptr),
              "TestCam")
        << file;
  }
  for (const char* file : {"lossy.webp", "picture.heic", "lossless.jxl"})
    EXPECT_FALSE(HasExif(Sample(file))) << file;
}

TEST_F(CameraWebFormats, ShrinkOnLoadWhereTheLibraryCan) {
  struct Case {
    const char* file;
    int eighths;
    int width, height;        // as read
    ThumbnailRoad thumbnail;  // the road of a 160-pixel thumbnail
  };
  // WebP decodes straight to the size asked; the HEIC has a 320 x 240 thumbnail, used when
  // it covers the size asked and passed over when not; JPEG XL reads whole.
  for (const Case& c : {Case{"large.webp", 2, 400, 300, ThumbnailRoad::kShrunkRead},
                        Case{"large.heic", 1, 320, 240, ThumbnailRoad::kShrunkRead},
                        Case{"large.heic", 4, 1600, 1200, ThumbnailRoad::kShrunkRead},
                        Case{"lossless.jxl", 1, kWidth, kHeight, ThumbnailRoad::kFullLoad}}) {
    JpegShrink shrink;
    shrink.choose_eighths = [&](UprightSize) { return c.eighths; };
    Bitmap bitmap;
    ASSERT_TRUE(LoadPictureShrunk(bitmap, Sample(c.file), shrink)) << c.file;
    EXPECT_EQ(bitmap.width(), c.width) << c.file << " " << c.eighths;
    EXPECT_EQ(bitmap.height(), c.height) << c.file << " " << c.eighths;
    const UprightSize full =
        c.width == kWidth ? UprightSize{kWidth, kHeight} : UprightSize{1600, 1200};
    EXPECT_EQ(shrink.full_size, full) << c.file;

    Bitmap thumbnail;
    const ThumbnailResult result = LoadThumbnail(Sample(c.file), 160, thumbnail);
    ASSERT_TRUE(result) << c.file << ": " << result.reason;
    EXPECT_EQ(result.road, c.thumbnail) << c.file;
    EXPECT_EQ(std::max(thumbnail.width(), thumbnail.height()), std::min(160, full.width)) << c.file;
  }
}

TEST_F(CameraWebFormats, DamagedAndTooLargeFilesFailWithTheirReason) {
  struct Cut {
    const char* name;
    const char* from;
  };
  for (const Cut& c : {Cut{"cut.webp", "large.webp"}, Cut{"cut.heic", "large.heic"},
                       Cut{"cut.avif", "picture.avif"}, Cut{"cut.jxl", "lossless.jxl"}}) {
    const std::string whole = test::ReadBytes(Sample(c.from));
    test::WriteBytes(folder_->File(c.name), whole.substr(0, whole.size() / 2));
    Bitmap bitmap;
    std::string reason;
    EXPECT_FALSE(LoadPicture(bitmap, folder_->File(c.name), 1, &reason)) << c.name;
    EXPECT_TRUE(bitmap.empty()) << c.name;
    EXPECT_EQ(reason, "damaged file, or a kind of this format that cannot be read") << c.name;
  }
  struct Large {
    const char* file;
    int max_side;  // below the picture's long side
  };
  for (const Large& c :
       {Large{"large.webp", 1000}, Large{"large.heic", 1000}, Large{"animated.webp", 40},
        Large{"picture.avif", 40}, Large{"lossless.jxl", 40}}) {
    const ScopedPixelLimit limit({c.max_side, 1'000'000});
    Bitmap bitmap;
    std::string reason;
    EXPECT_FALSE(LoadPicture(bitmap, Sample(c.file), 1, &reason)) << c.file;
    EXPECT_EQ(reason, "larger than the pixel limit") << c.file;
  }
}

}  // namespace
}  // namespace zelu
