/*
 * Expands templates against files on disk and compares the resulting text. The file decides the
 * values: a JPEG with an EXIF block gives formatted camera data, one without gives values built
 * from zeros, other or unreadable files give empty EXIF values, and a missing file leaves the
 * template alone. EXIF blocks are put together with ExifBlockBuilder and stored by
 * WriteJpegWithExif. Most tests go through Expand, which fixes the arguments they do not vary.
 */
#include "engine/metadata/template_tokens.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "camera_exif_fixture.h"
#include "engine/core/file_functions.h"
#include "engine/formats/picture_loader.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ExifBlockBuilder;

// Fixes the source name "photo" and the sequence number 7 with three digits. Without a bitmap the
// picture size has to come from the file.
std::string Expand(const std::string& text, const std::string& path,
                   const Bitmap* bitmap = nullptr) {
  return ExpandTemplateTokens(text, path, "photo", 7, 3, bitmap);
}

// A camera block with every field the tokens read.
fixtures::Bytes FullCameraBlock() {
  ExifBlockBuilder block;
  // The three aperture fields hold different values, 2.8, 2.97 and 3, so a token that reads the
  // wrong tag shows up in its result.
  block.Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "Zelu Optics")
      .Ascii(EXIF_IFD_0, EXIF_TAG_MODEL, "ZO-1 Mark II")
      .Ascii(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2008:05:01 12:34:56")
      .Rational(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME, 1, 60)
      .SRational(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_BIAS_VALUE, -1, 3)
      .Short(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_PROGRAM, 3)
      .Rational(EXIF_IFD_EXIF, EXIF_TAG_FNUMBER, 28, 10)
      .Rational(EXIF_IFD_EXIF, EXIF_TAG_APERTURE_VALUE, 297, 100)
      .Rational(EXIF_IFD_EXIF, EXIF_TAG_MAX_APERTURE_VALUE, 3, 1)
      .SRational(EXIF_IFD_EXIF, EXIF_TAG_SHUTTER_SPEED_VALUE, 59, 10)
      .Rational(EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH, 50, 1)
      .Short(EXIF_IFD_EXIF, EXIF_TAG_FLASH, 25)
      .Short(EXIF_IFD_EXIF, EXIF_TAG_ISO_SPEED_RATINGS, 400)
      .Rational(EXIF_IFD_EXIF, EXIF_TAG_SUBJECT_DISTANCE, 7, 2);
  return block.Save();
}

TEST(TemplateTokens, EveryExifTokenOfACameraJpeg) {
  test::ScratchFolder dir;
  const std::string jpeg = dir.File("camera.jpg");
  test::WriteJpegWithExif(jpeg, 16, 8, FullCameraBlock());
  // Aperture and shutter speed values are printed as stored, 297/100 as F2.97 and 59/10 as 5.9,
  // with no conversion to an f-number or a time. The bias -1/3 comes out with fifteen digits.
  // Several date tokens begin alike and differ only before the closing bracket, so they must be
  // matched whole.
  const struct {
    const char* token;
    const char* expected;
  } cases[] = {
      {"<EXIF:制造商>", "Zelu Optics"},
      {"<EXIF:相机类型>", "ZO-1 Mark II"},
      {"<EXIF:拍摄日期中文>", "2008年05月01日"},
      {"<EXIF:拍摄日期>", "2008-05-01"},
      {"<EXIF:拍摄时间中文>", "2008年05月01日12时34分56秒"},
      {"<EXIF:拍摄时间>", "2008-05-01 12:34:56"},
      {"<EXIF:曝光时间>", "1/60 秒"},
      {"<EXIF:曝光补偿>", "-0.333333333333333 EV"},
      {"<EXIF:曝光程序>", "光圈先决"},
      {"<EXIF:光圈系数>", "F2.8"},
      {"<EXIF:光圈大小>", "F2.97"},
      {"<EXIF:最大光圈>", "F3.0000"},
      {"<EXIF:快门速度>", "5.9"},
      {"<EXIF:焦距>", "50mm"},
      {"<EXIF:闪光灯>", "开"},
      {"<EXIF:ISO感光度>", "400"},
      {"<EXIF:对焦距离>", "3.5m"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Expand(c.token, jpeg), c.expected) << c.token;
    // Every occurrence, text around the tokens kept.
    EXPECT_EQ(Expand(std::string("[") + c.token + "|" + c.token + "]", jpeg),
              std::string("[") + c.expected + "|" + c.expected + "]")
        << c.token;
  }
}

TEST(TemplateTokens, ExposureTimesAndFlashValues) {
  test::ScratchFolder dir;
  const struct {
    std::uint32_t numerator;
    // A zero denominator would make no valid fraction, so it is free to serve as the mark for a
    // block without an exposure time.
    std::uint32_t denominator;  // 0 leaves the tag out
    std::uint16_t flash;
    const char* exposure;
    const char* flash_text;
  } cases[] = {
      {1, 60, 16, "1/60 秒", "关"},
      {1, 2, 25, "1/2 秒", "开"},
      {5, 2, 0, "2.50 秒", "关"},
      {0, 0, 1, "0 秒", "开"},
  };
  // Only the lowest bit of the flash value decides: 25 = 16 + 8 + 1 has it set and reads as on,
  // while 16 has it clear and reads as off. Times below a second stay fractions, 5/2 becomes 2.50,
  // and a missing tag gives 0.
  for (const auto& c : cases) {
    ExifBlockBuilder block;
    block.Short(EXIF_IFD_EXIF, EXIF_TAG_FLASH, c.flash);
    if (c.denominator != 0)
      block.Rational(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME, c.numerator, c.denominator);
    // The same name is written again for each case, so a value remembered by path would show up as
    // a wrong result.
    const std::string jpeg = dir.File("shot.jpg");
    test::WriteJpegWithExif(jpeg, 8, 8, block.Save());
    EXPECT_EQ(Expand("<EXIF:曝光时间>/<EXIF:闪光灯>", jpeg),
              std::string(c.exposure) + "/" + c.flash_text)
        << c.numerator << "/" << c.denominator;
  }
}

TEST(TemplateTokens, AJpegWithoutExifGivesValuesBuiltFromZeros) {
  test::ScratchFolder dir;
  const std::string jpeg = dir.File("plain.jpg");
  test::WriteJpegWithExif(jpeg, 8, 8, {});
  // Numbers count as 0 and are then formatted as usual, so each token keeps its own style: F0
  // beside F0.0000. Flash 0 reads as off and program 0 as unknown, while the texts and dates below
  // stay empty.
  EXPECT_EQ(Expand("<EXIF:曝光程序>|<EXIF:闪光灯>|<EXIF:光圈系数>|<EXIF:最大光圈>", jpeg),
            "未知|关|F0|F0.0000");
  EXPECT_EQ(Expand("<EXIF:制造商>|<EXIF:拍摄时间>|<EXIF:曝光时间>|<EXIF:ISO感光度>|"
                   "<EXIF:焦距>|<EXIF:曝光补偿>",
                   jpeg),
            "||0 秒|0|0mm|0 EV");
}

TEST(TemplateTokens, OtherFilesGiveEmptyExifValues) {
  test::ScratchFolder dir;
  const std::string png = dir.File("picture.png");
  test::WriteTestPng(png, 4, 4);
  // The whole value disappears, including the "F" and the word for flash off that a JPEG without
  // EXIF would still give.
  EXPECT_EQ(Expand("a<EXIF:拍摄时间>b<EXIF:光圈系数><EXIF:闪光灯>c", png), "abc");
  // A RAW file that cannot be identified: its tokens are empty as well.
  const std::string raw = dir.File("camera.cr2");
  test::WriteBytes(raw, "not really raw");
  EXPECT_EQ(Expand("<EXIF:制造商>|<EXIF:ISO感光度>|<EXIF:光圈系数>", raw), "||");
  // A file named .jpg that is no JPEG cannot be read: empty values, not zeros.
  const std::string broken = dir.File("broken.jpg");
  test::WriteBytes(broken, "no jpeg here");
  EXPECT_EQ(Expand("<EXIF:闪光灯>|<EXIF:曝光时间>", broken), "|");
}

TEST(TemplateTokens, SequenceNumberWidths) {
  test::ScratchFolder dir;
  const std::string file = dir.File("a.png");
  test::WriteTestPng(file, 2, 2);
  // The digit count is a minimum width: 7 with 3 is padded to 007, 1234 with 3 is not cut, and a
  // count of 0 adds no padding. The token stands twice in the template, so each occurrence must be
  // replaced.
  const struct {
    long long number;
    int digits;
    const char* expected;
  } cases[] = {{7, 3, "007"}, {1234, 3, "1234"}, {7, 0, "7"}, {1, 2, "01"}, {0, 1, "0"}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpandTemplateTokens("<序号><序号>", file, "", c.number, c.digits, nullptr),
              std::string(c.expected) + c.expected)
        << c.number << " " << c.digits;
}

TEST(TemplateTokens, FileDatesInLocalTimeSourceNameAndSize) {
  test::ScratchFolder dir;
  const std::string file = dir.File("a.png");
  test::WriteTestPng(file, 5, 3);
  // The date is built in local time, so the expected text holds in any time zone. tm_year counts
  // from 1900 and tm_mon from 0, so 2 is March, and tm_isdst = -1 lets mktime work out daylight
  // saving.
  std::tm local{};
  local.tm_year = 2021 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 4;
  local.tm_hour = 5;
  local.tm_min = 6;
  local.tm_sec = 7;
  local.tm_isdst = -1;
  // The extra 900 milliseconds show that the fraction is dropped and not rounded: 05:06:07.9 must
  // still give 050607.
  ASSERT_TRUE(SetFileDate(file, std::chrono::system_clock::from_time_t(std::mktime(&local)) +
                                    std::chrono::milliseconds(900)));
  EXPECT_EQ(Expand("<文件日期>|<文件日期和时间>|<原文件名>", file),
            "20210304|20210304_050607|photo");
  // The bitmap's size when one is given, else the file's.
  EXPECT_EQ(Expand("<图像:宽度>x<图像:高度>", file), "5x3");
  // Differs from the file's 5x3 in both directions, so the result shows which source was used.
  const Bitmap bitmap(9, 11);
  EXPECT_EQ(Expand("<图像:宽度>x<图像:高度>", file, &bitmap), "9x11");
  // Tokens are matched exactly.
  EXPECT_EQ(Expand("<图像：宽度><exif:制造商><序号 >", file), "<图像：宽度><exif:制造商><序号 >");
}

TEST(TemplateTokens, PictureWidthOfAJpegFromItsHeaderAlone) {
  test::ScratchFolder dir;
  const fixtures::Bytes samples(static_cast<std::size_t>(64) * 48 * 3, 90);
  fixtures::Bytes jpeg = fixtures::WriteJpeg(64, 48, 3, samples);
  // Cut the file right after the start of its scan: the header is whole, the picture is
  // not, so only a header read can answer.
  const std::size_t scan = [&] {
    // A JPEG scan starts with the marker FF DA. Testing i + 1 against the size keeps the second
    // byte of the pair inside the data.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
      if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i;
    return jpeg.size();
  }();
  // If no marker was found, scan equals the file size and this stops the test. It also makes sure
  // that the resize below shortens the file, since a larger size would append zeros.
  ASSERT_LT(scan + 20, jpeg.size());
  jpeg.resize(scan + 20);
  const std::string path = dir.File("cut.jpg");
  test::WriteBytes(path, std::string(jpeg.begin(), jpeg.end()));
  Bitmap loaded;
  // Proves that the picture cannot be decoded any more; without this, the size below might come
  // from a full load.
  ASSERT_FALSE(LoadPicture(loaded, path, 1));
  EXPECT_EQ(Expand("<图像:宽度>/<图像:高度>", path), "64/48");
  // A file whose size cannot be found gives 0 x 0.
  const std::string broken = dir.File("broken.png");
  test::WriteBytes(broken, "not a picture");
  EXPECT_EQ(Expand("<图像:宽度>/<图像:高度>", broken), "0/0");
}

TEST(TemplateTokens, AMissingFileLeavesTheTemplateUnchanged) {
  test::ScratchFolder dir;
  // The source name and the sequence number do not depend on the file's contents, yet they stay
  // unexpanded too: a missing file stops the whole expansion.
  for (const std::string text : {"<原文件名>_<序号>_<EXIF:制造商>", "plain text", ""})
    EXPECT_EQ(Expand(text, dir.File("missing.jpg")), text);
  // A template without tokens comes back as it is for an existing file too.
  const std::string file = dir.File("a.png");
  test::WriteTestPng(file, 2, 2);
  EXPECT_EQ(Expand("plain text", file), "plain text");
}

}  // namespace
}  // namespace zelu
