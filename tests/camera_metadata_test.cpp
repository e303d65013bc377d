/*
 * Checks what is read from a photo's metadata: whether a camera block is present, the date and
 * time it stores, and the text lines made from raw metadata. JPEGs with chosen EXIF fields are
 * written to a scratch folder by the fixture and read back by path, while missing or
 * unidentifiable files must give false or an empty list. Date parsing and the format of the lines
 * are checked on values in memory.
 */
#include "engine/metadata/camera_metadata.h"

#include <gtest/gtest.h>

#include "camera_exif_fixture.h"
#include "engine/metadata/raw_summary.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu {
namespace {

using test::ExifBlockBuilder;

TEST(CameraMetadata, PresenceForJpegsWithABlockOnly) {
  test::ScratchFolder dir;
  const std::string with = dir.File("with.jpg");
  const std::string without = dir.File("without.jpg");
  const std::string png = dir.File("p.png");
  const std::string raw = dir.File("c.cr2");
  // A single tag is enough for the block to count as present.
  test::WriteJpegWithExif(with, 8, 8,
                          ExifBlockBuilder().Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "Zelu").Save());
  test::WriteJpegWithExif(without, 8, 8, {});
  test::WriteTestPng(png, 2, 2);
  test::WriteBytes(raw, "not identifiable");
  EXPECT_TRUE(HasCameraMetadata(with));
  EXPECT_FALSE(HasCameraMetadata(without));
  EXPECT_FALSE(HasCameraMetadata(png));
  EXPECT_FALSE(HasCameraMetadata(raw));
  EXPECT_FALSE(HasCameraMetadata(dir.File("missing.jpg")));
}

TEST(CameraMetadata, JpegDateTimeFromTheDateTimeTag) {
  test::ScratchFolder dir;
  // 29 February passes in 2012 and fails in 2011, so the day is checked against the calendar and
  // not just against 31. Spaces around a valid date are ignored, but a date made of blanks is
  // refused.
  const struct {
    const char* stored;  // nullptr leaves the tag out
    bool found;
    CivilDateTime expected;
  } cases[] = {
      {"2008:05:01 12:34:56", true, {2008, 5, 1, 12, 34, 56}},
      {"  2010:12:31 23:59:59 ", true, {2010, 12, 31, 23, 59, 59}},
      {"2012:02:29 00:00:00", true, {2012, 2, 29, 0, 0, 0}},
      {"2011:02:29 00:00:00", false, {}},
      {"2008:13:01 12:34:56", false, {}},
      {"2008:05:01 24:00:00", false, {}},
      {"    :  :     :  :  ", false, {}},
      {"garbage", false, {}},
      {nullptr, false, {}},
  };
  for (const auto& c : cases) {
    ExifBlockBuilder block;
    block.Ascii(EXIF_IFD_0, EXIF_TAG_MAKE, "Zelu");
    if (c.stored) block.Ascii(EXIF_IFD_0, EXIF_TAG_DATE_TIME, c.stored);
    // The shooting date is another tag and must not be taken instead.
    block.Ascii(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "1999:01:01 01:01:01");
    const std::string jpeg = dir.File("d.jpg");
    test::WriteJpegWithExif(jpeg, 8, 8, block.Save());
    CivilDateTime read;
    EXPECT_EQ(ReadExifDateTime(jpeg, read), c.found) << (c.stored ? c.stored : "none");
    // The value is compared only after success; nothing is required of it after a refusal.
    if (c.found) {
      EXPECT_EQ(read, c.expected) << c.stored;
    }
  }
  CivilDateTime unused;
  EXPECT_FALSE(ReadExifDateTime(dir.File("missing.jpg"), unused));
}

// Month, day and hour may have one digit, and a missing time or missing seconds read as 0.
TEST(ParseDateTime, DateWithOptionalTime) {
  CivilDateTime read;
  ASSERT_TRUE(ParseDateTime("2008-05-01", read));
  EXPECT_EQ(read, (CivilDateTime{2008, 5, 1, 0, 0, 0}));
  ASSERT_TRUE(ParseDateTime("2008-5-1 7:08", read));
  EXPECT_EQ(read, (CivilDateTime{2008, 5, 1, 7, 8, 0}));
  // "2008-05-01 " ends in a space with no time after it, "2008-05-01 12" has an hour without
  // minutes, and 31 April does not exist.
  for (const char* bad : {"", "2008-05", "2008-05-01 ", "2008-05-01 12", "2008-05-01x",
                          "20080-05-01", "2008-00-10", "2008-04-31", "2008-05-01 12:60"})
    EXPECT_FALSE(ParseDateTime(bad, read)) << bad;
}

TEST(RawMetadataSummary, LinesInOrderWithTheirFormats) {
  RawMetadata metadata;
  metadata.maker = "Zelu";
  metadata.model = "R1/X";
  metadata.orientation_degrees = 270;
  metadata.aperture = 2.8;
  metadata.iso_speed = 200;
  // Two decimals are printed, so 0.0125 appears as 0.01.
  metadata.shutter_seconds = 0.0125;
  metadata.focal_length_mm = 105.5;
  const std::vector<std::string> lines = RawMetadataSummary(metadata);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"制造商/机型=Zelu/R1/X", "方向=270 度", "光圈系数=F  2.80",
                                      "ISO感光度=200", "快门速度=0.01 秒", "焦距=105.50 mm"}));
  // The value is all that follows the equals sign, with both spaces after F kept.
  EXPECT_EQ(SummaryValue(lines, "光圈系数"), "F  2.80");
  EXPECT_EQ(SummaryValue(lines, "制造商/机型"), "Zelu/R1/X");
  EXPECT_EQ(SummaryValue(lines, "方向"), "270 度");
  // A name must match whole: this one is only the beginning of 光圈系数, so the result is empty.
  EXPECT_EQ(SummaryValue(lines, "光圈"), "");
}

TEST(RawMetadataSummary, EmptyWhenTheFileCannotBeIdentified) {
  test::ScratchFolder dir;
  const std::string raw = dir.File("c.nef");
  test::WriteBytes(raw, "not identifiable");
  EXPECT_TRUE(RawMetadataSummary(raw).empty());
}

}  // namespace
}  // namespace zelu
