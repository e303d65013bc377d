/*
 * Checks that a convert command's Type is an index into the format list. That index picks the
 * display name in the scheme text and the extension in ConvertFormats, and it is what the settings
 * store.
 */
#include "engine/operations/convert/convert_command.h"

#include <gtest/gtest.h>

#include "command_round_trip.h"
#include "engine/operations/convert/convert_formats.h"
#include "engine/operations/convert/convert_settings.h"

namespace zelu {
namespace {

TEST(ConvertCommand, SchemeTextByListIndex) {
  const test::WrittenAs<ConvertCommand> cases[] = {
      {{1}, "JPEG$#,t=2,Type=1"},
      {{0}, "BMP$#,t=2,Type=0"},
      {{3}, "PNG$#,t=2,Type=3"},
      {{12}, "EMF$#,t=2,Type=12"},
      {{13}, "WEBP$#,t=2,Type=13"},
      {{14}, "AVIF$#,t=2,Type=14"},
  };
  test::ExpectWrittenAndReadBack(cases, WriteConvertCommand, ReadConvertCommand);
  // An index outside 0 to 14 writes no command, while text that is not a number throws on reading.
  EXPECT_EQ(WriteConvertCommand({-1}), "");  // nothing selected
  EXPECT_EQ(WriteConvertCommand({15}), "");
  EXPECT_THROW(ReadConvertCommand(OperationCommand("t=2,Type=png")), CommandValueError);
}

// Stored schemes hold only the index, so moving a list entry would change what they convert to.
TEST(ConvertCommand, FormatList) {
  ASSERT_EQ(ConvertFormats().size(), 15u);
  EXPECT_EQ(ConvertFormats()[6].list_item, "PCX ZSoft Publisher’s Paintbrush");
  EXPECT_EQ(ConvertFormats()[2].group_caption, "输出格式：Gif 256 色图片");
  EXPECT_EQ(ConvertFormats()[7].extension, ".pbm");
  EXPECT_EQ(ConvertFormats()[13].list_item, "WEBP WebP 图片");
  EXPECT_EQ(ConvertFormats()[14].group_caption, "输出格式：AVIF 图片");
  EXPECT_EQ(ConvertFormats()[14].extension, ".avif");
  EXPECT_EQ(ConvertFormatAt(15), nullptr);
}

TEST(ConvertCommand, SettingsKeepTheIndex) {
  IniFile ini;
  // An empty ini gives type 1, JPEG.
  EXPECT_EQ(ConvertSettings::Read(ini).command.type, 1);
  ConvertSettings settings;
  settings.command.type = 4;
  settings.Write(ini);
  EXPECT_EQ(ini.ReadString("BatConvert", "Type", ""), "4");
  EXPECT_EQ(ConvertSettings::Read(ini).command.type, 4);
}

}  // namespace
}  // namespace zelu
