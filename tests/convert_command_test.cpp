#include "operations/convert/convert_command.h"

#include <gtest/gtest.h>

#include "operations/convert/convert_formats.h"

namespace zelu {
namespace {

TEST(ConvertCommand, SchemeTextByListIndex) {
  EXPECT_EQ(ConvertSchemeText(1), "JPEG$#,t=2,Type=1");
  EXPECT_EQ(ConvertSchemeText(0), "BMP$#,t=2,Type=0");
  EXPECT_EQ(ConvertSchemeText(3), "PNG$#,t=2,Type=3");
  EXPECT_EQ(ConvertSchemeText(12), "EMF$#,t=2,Type=12");
  EXPECT_EQ(ConvertSchemeText(-1), "");  // nothing selected
  EXPECT_EQ(ConvertSchemeText(13), "");
}

TEST(ConvertCommand, FormatList) {
  ASSERT_EQ(ConvertFormats().size(), 13u);
  EXPECT_EQ(ConvertFormats()[6].list_item, "PCX ZSoft Publisher’s Paintbrush");
  EXPECT_EQ(ConvertFormats()[2].group_caption, "输出格式：Gif 256 色图片");
  EXPECT_EQ(ConvertFormats()[7].extension, ".pbm");
  EXPECT_EQ(ConvertFormatAt(13), nullptr);
}

TEST(ConvertCommand, SettingsKeepTheIndex) {
  IniFile ini;
  EXPECT_EQ(ReadConvertType(ini), 1);
  WriteConvertType(ini, 4);
  EXPECT_EQ(ini.ReadString("BatConvert", "Type", ""), "4");
  EXPECT_EQ(ReadConvertType(ini), 4);
}

}  // namespace
}  // namespace zelu
