/*
 * Checks how BatchInfo passes between its fields and the "[Batch]" section of an INI file: the
 * defaults an empty file yields, stored values, and choices stored as unexpected numbers. Read
 * fills the fields and Write puts them back as text.
 */
#include "engine/batch/batch_info.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(BatchInfo, DefaultsWrittenToAFreshFile) {
  IniFile ini;
  const BatchInfo info = BatchInfo::Read(ini);
  info.Write(ini);
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"DefFolder", ""},     {"SaveTo", ""},       {"SaveToType", "1"},
                  {"CompressFunc", "1"}, {"SaveQuality", "3"}, {"aSaveToJpeg", "0"},
                  {"KeepUpdTime", "1"},  {"SaveExif", "1"},    {"OverSaveType", "1"}};
  // The fallback "?" equals none of the expected values, so a key that was never written is told
  // apart from one written empty, such as DefFolder.
  for (const auto& e : expected) EXPECT_EQ(ini.ReadString("Batch", e.key, "?"), e.value) << e.key;
  EXPECT_NE(info.exif_software.find("www."), std::string::npos);
}

TEST(BatchInfo, ReadsStoredValues) {
  IniFile ini;
  // Each value differs from its default in the test above, so a key that Read ignored would show
  // up.
  ini.Parse(
      "[Batch]\nSaveToType=0\nSaveTo=/out\nOverSaveType=0\nSaveQuality=4\naSaveToJpeg=1\n"
      "KeepUpdTime=0\nSaveExif=0\nCompressFunc=0\n");
  const BatchInfo info = BatchInfo::Read(ini);
  EXPECT_EQ(info.save_to_type, SaveTo::kDestinationFolder);
  EXPECT_EQ(info.save_to, "/out");
  EXPECT_EQ(info.over_save_type, NameClash::kSerialNumber);
  EXPECT_EQ(info.save_quality, 4);
  EXPECT_TRUE(info.save_to_jpeg);
  EXPECT_FALSE(info.keep_update_time);
  EXPECT_FALSE(info.save_exif);
  EXPECT_EQ(info.compress_func, ResizeMethod::kFast);
}

// The three stored choices read as the window's buttons read them: only 1 (or 0 for the
// method) picks the one side, any other number the other.
TEST(BatchInfo, ChoicesStoredAsOtherNumbers) {
  IniFile ini;
  ini.Parse("[Batch]\nSaveToType=7\nCompressFunc=5\nOverSaveType=3\n");
  const BatchInfo info = BatchInfo::Read(ini);
  EXPECT_EQ(info.save_to_type, SaveTo::kDestinationFolder);
  EXPECT_EQ(info.compress_func, ResizeMethod::kHighQuality);
  EXPECT_EQ(info.over_save_type, NameClash::kSerialNumber);
  // Writing back stores the choice as it was read, not the original number: 7 becomes 0, 5 becomes
  // 1 and 3 becomes 0.
  info.Write(ini);
  EXPECT_EQ(ini.ReadString("Batch", "SaveToType", "?"), "0");
  EXPECT_EQ(ini.ReadString("Batch", "CompressFunc", "?"), "1");
  EXPECT_EQ(ini.ReadString("Batch", "OverSaveType", "?"), "0");
}

}  // namespace
}  // namespace zelu
