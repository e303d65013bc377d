// Section "BatchWord": every key's default, stored values as the dialog reads them, and
// the font index falling back to the default face.
#include "engine/operations/text/text_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelu {
namespace {

TEST(TextSettings, AnEmptySectionReadsAsTheDefaults) {
  IniFile written;
  TextSettings::Read(IniFile()).Write(written);
  const struct {
    const char* key;
    const char* text;
  } defaults[] = {
      {"Template", ""},       {"TextPosition", "8"},  {"OffsetX", "0"},
      {"OffsetY", "0"},       {"FontName", "-1"},     {"FontStyle", "0"},
      {"FontSize", "24"},     {"TextAlign", "1"},     {"FontColor", "clBlue"},
      {"Smooth", "1"},        {"Transparency", "0"},  {"CalTransparency", "50"},
      {"Rotate", "0"},        {"RotateDegree", "0"},  {"Underline", "0"},
      {"StrikeOut", "0"},     {"CenterBlank", "0"},   {"Shadow", "0"},
      {"ShadowOffSetX", "1"}, {"ShadowOffSetY", "1"}, {"ShadowColor", "clBlack"},
  };
  for (const auto& d : defaults)
    EXPECT_EQ(written.ReadString("BatchWord", d.key, "(missing)"), d.text) << d.key;
  EXPECT_EQ(written.KeyNames("BatchWord").size(), std::size(defaults));
}

TEST(TextSettings, StoredValuesReadAndWriteBack) {
  IniFile ini;
  ASSERT_TRUE(
      ini.Parse("[BatchWord]\nTemplate=<原文件名>>`^\"拍摄\" <EXIF:拍摄日期>\nTextPosition=3\n"
                "OffsetX=-12\nOffsetY=40\nFontName=5\nFontStyle=3\nFontSize=big\nTextAlign=2\n"
                "FontColor=$000000FF\nSmooth=0\nTransparency=1\nCalTransparency=70\nRotate=1\n"
                "RotateDegree=-30\nUnderline=1\nStrikeOut=1\nCenterBlank=1\nShadow=1\n"
                "ShadowOffSetX=-3\nShadowOffSetY=4\nShadowColor=clGray\n"));
  const TextSettings expected{.template_text = "<原文件名>\n\"拍摄\" <EXIF:拍摄日期>",
                              .position = 3,
                              .offset_x = -12,
                              .offset_y = 40,
                              .font_index = 5,
                              .bold = true,
                              .italic = true,
                              .font_size = "big",
                              .align = 2,
                              .font_colour = 0x0000FF,
                              .smooth = false,
                              .transparency_on = true,
                              .transparency = 70,
                              .rotate_on = true,
                              .rotation = -30,
                              .underline = true,
                              .strike_out = true,
                              .hollow = true,
                              .shadow = true,
                              .shadow_x = -3,
                              .shadow_y = 4,
                              .shadow_colour = 0x808080};
  const TextSettings read = TextSettings::Read(ini);
  EXPECT_EQ(read, expected);

  IniFile written;
  read.Write(written);
  EXPECT_EQ(written.ReadString("BatchWord", "Template", ""),
            "<原文件名>>`^\"拍摄\" <EXIF:拍摄日期>");
  EXPECT_EQ(written.ReadString("BatchWord", "FontColor", ""), "clRed");
  EXPECT_EQ(TextSettings::Read(written), expected);
}

TEST(TextSettings, StylesAndAlignmentsOutsideTheirRanges) {
  const struct {
    const char* stored;
    bool bold, italic;
    int align;
  } cases[] = {
      {"FontStyle=1\nTextAlign=0", true, false, 0},
      {"FontStyle=2\nTextAlign=4", false, true, 4},
      {"FontStyle=4\nTextAlign=7", false, false, 4},  // any other alignment: vertical right
      {"FontStyle=-1\nTextAlign=-1", false, false, 4},
  };
  for (const auto& c : cases) {
    IniFile ini;
    ASSERT_TRUE(ini.Parse(std::string("[BatchWord]\n") + c.stored + "\n"));
    const TextSettings read = TextSettings::Read(ini);
    EXPECT_EQ(read.bold, c.bold) << c.stored;
    EXPECT_EQ(read.italic, c.italic) << c.stored;
    EXPECT_EQ(read.align, c.align) << c.stored;
  }
}

TEST(TextSettings, FontIndexOutsideTheListFallsBackToTheDefaultFace) {
  const std::vector<std::string> with_default = {"Arial", "Microsoft Sans Serif", "宋体"};
  const std::vector<std::string> without = {"Arial", "宋体"};
  const struct {
    int stored;
    const std::vector<std::string>& fonts;
    int selected;
  } cases[] = {
      {2, with_default, 2}, {0, with_default, 0}, {-1, with_default, 1}, {3, with_default, 1},
      {-1, without, 0},     {1, without, 1},      {7, without, 0},
  };
  for (const auto& c : cases) {
    TextSettings settings;
    settings.font_index = c.stored;
    EXPECT_EQ(settings.FontIndexIn(c.fonts), c.selected) << c.stored;
  }
}

}  // namespace
}  // namespace zelu
