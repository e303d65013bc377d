// WebP and AVIF outputs of a conversion, decoded back by the standard tools.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "camera_exif_fixture.h"
#include "engine/formats/picture_loader.h"
#include "operation_fixtures.h"
#include "test_pictures.h"

namespace zelu {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Peak signal-to-noise ratio between two 24-bit bitmaps of one size, in dB.
double Psnr(const Bitmap& a, const Bitmap& b) {
  double squared = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width() * 3; ++x) {
      const double d = static_cast<double>(a.row(y)[x]) - b.row(y)[x];
      squared += d * d;
    }
  const double mean = squared / (static_cast<double>(a.width()) * a.height() * 3);
  return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

class WebpAvifOutput : public ::testing::Test {
 protected:
  WebpAvifOutput() : source_(dir_.File("camera.jpg")) {
    fixtures::JpegOptions options;
    options.exif = test::ExifBlockBuilder()
                       .Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "TestCam")
                       .Short(EXIF_IFD_0, EXIF_TAG_ORIENTATION, 6)
                       .Long(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, kWidth)
                       .Long(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, kHeight)
                       .Save();
    // Smooth cells, as in a photograph, so the lossy codecs' error stays that of a photo.
    test::WriteFile(source_,
                    fixtures::WriteJpeg(kWidth, kHeight, 3,
                                        test::CellNoiseSamples(kWidth, kHeight, 16, 7), options));
  }

  // Converts the source with the command at the quality level; the output's path.
  std::string Convert(const std::string& command, int level) {
    const std::string out = dir_.File("out");
    fs::remove_all(out);
    fs::create_directory(out);
    BatchInfo info;
    info.save_to_type = SaveTo::kDestinationFolder;
    info.save_to = out;
    info.save_quality = level;
    test::RecordingHost host;
    const RunSummary summary = test::RunStandard({source_}, {command}, info, host);
    EXPECT_EQ(summary.saved, 1) << command;
    return fs::directory_iterator(out)->path().string();
  }

  // The output decoded by the format's own tool into a PNG, then read.
  Bitmap DecodedByTool(const std::string& output, const std::string& tool) {
    const std::string png = dir_.File("decoded.png");
    const test::ShellResult decoded = test::RunShell(
        tool + " '" + output + "' " + (tool == "dwebp" ? "-o " : "") + png + " 2>&1");
    EXPECT_EQ(decoded.status, 0) << decoded.output;
    Bitmap bitmap;
    EXPECT_TRUE(LoadPicture(bitmap, png, 1));
    return bitmap;
  }

  std::string ExifTool(const std::string& output) {
    return test::RunShell(
               "exiftool -s -s -s -Orientation# -ExifImageWidth -ExifImageHeight "
               "-Make '" +
               output + "'")
        .output;
  }

  test::ScratchFolder dir_;
  std::string source_;
};

TEST_F(WebpAvifOutput, DecodeBackWithinTheStatedLossAndCarryTheExifFields) {
  struct Case {
    const char* command;
    const char* extension;
    const char* tool;
    int level;          // quality level 3 is JPEG quality 85
    double least_psnr;  // 99: exact
  };
  Bitmap upright;
  ASSERT_TRUE(LoadPicture(upright, source_, 1));
  ASSERT_EQ(upright.width(), kHeight);  // the source stood upright by its orientation 6
  for (const Case& c : {Case{"t=2,Type=13", ".webp", "dwebp", 3, 30},
                        Case{"t=2,Type=14", ".avif", "heif-convert", 3, 30}}) {
    const std::string output = Convert(c.command, c.level);
    EXPECT_EQ(fs::path(output).extension(), c.extension);
    const Bitmap decoded = DecodedByTool(output, c.tool);
    ASSERT_EQ(decoded.width(), upright.width()) << c.command;
    ASSERT_EQ(decoded.height(), upright.height()) << c.command;
    EXPECT_GE(Psnr(decoded, upright), c.least_psnr) << c.command;
    // Orientation 1 and the upright size: the pixels are stood upright already.
    EXPECT_EQ(ExifTool(output), "1\n64\n96\nTestCam\n") << c.command;
  }
}

TEST_F(WebpAvifOutput, AWebpKeepsItsTypeAndQualityOneHundredIsLossless) {
  const std::string webp = dir_.File("shop.webp");
  const test::ShellResult made =
      test::RunShell("cwebp -quiet -q 80 '" + source_ + "' -o '" + webp + "' 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;
  source_ = webp;
  Bitmap original;
  ASSERT_TRUE(LoadPicture(original, webp, 1));
  struct Case {
    const char* command;
    const char* kind;  // as webpinfo names the bitstream
  };
  for (const Case& c : {Case{"t=1,Size=1,px=100,SaveQty=100", "Lossless"},
                        Case{"t=1,Size=1,px=100,SaveQty=90", "Lossy"}}) {
    const std::string output = Convert(c.command, 3);
    EXPECT_EQ(fs::path(output).filename(), "shop.webp") << c.command;
    EXPECT_NE(test::RunShell("webpinfo '" + output + "'").output.find(c.kind), std::string::npos)
        << c.command;
    if (std::string(c.kind) == "Lossless")
      EXPECT_EQ(Psnr(DecodedByTool(output, "dwebp"), original), 99) << c.command;
  }
}

}  // namespace
}  // namespace zelu
