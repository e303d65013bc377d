// Section "BatchWord": every key's default, stored values as the dialog reads them, and
// the font index falling back to the default face, and the command built from them.
#include "engine/operations/text/text_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelu {
namespace {

// Reading an empty file and writing the result back turns each default into stored text, so one
// table checks both the value and its spelling, such as clBlue for a colour.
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
  // The fallback text tells a key that was not written from one written empty, as Template is.
  for (const auto& d : defaults)
    EXPECT_EQ(written.ReadString("BatchWord", d.key, "(missing)"), d.text) << d.key;
  // With the loop above, an equal count shows that no key outside the table is written.
  EXPECT_EQ(written.KeyNames("BatchWord").size(), std::size(defaults));
}

TEST(TextSettings, StoredValuesReadAndWriteBack) {
  IniFile ini;
  // In Template the first > closes the tag and the >`^ after it stands for a line break, so the
  // template reads as two lines. Quotes are stored as they are.
  ASSERT_TRUE(
      ini.Parse("[BatchWord]\nTemplate=<原文件名>>`^\"拍摄\" <EXIF:拍摄日期>\nTextPosition=3\n"
                "OffsetX=-12\nOffsetY=40\nFontName=5\nFontStyle=3\nFontSize=big\nTextAlign=2\n"
                "FontColor=$000000FF\nSmooth=0\nTransparency=1\nCalTransparency=70\nRotate=1\n"
                "RotateDegree=-30\nUnderline=1\nStrikeOut=1\nCenterBlank=1\nShadow=1\n"
                "ShadowOffSetX=-3\nShadowOffSetY=4\nShadowColor=clGray\n"));
  // FontStyle 3 is bold (1) and italic (2) together, $000000FF becomes 0x0000FF, and the size
  // stays text, so "big" survives although it is no number.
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
  // The colour was stored as $000000FF but is written by name, so the text of the file may change
  // while its meaning does not. That is why the last check compares the settings read again, not
  // the file's text.
  EXPECT_EQ(written.ReadString("BatchWord", "FontColor", ""), "clRed");
  EXPECT_EQ(TextSettings::Read(written), expected);
}

// A style of -1 has both low bits set, yet gives neither bold nor italic: values outside the known
// styles count as plain instead of being masked. Alignments below and above the range both end at
// 4.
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

TEST(TextSettings, FontIndexOutsideTheListFallsBackToTheDefaultFaceThenItsStandIn) {
  const std::vector<std::string> with_default = {"Arial", "Microsoft Sans Serif", "宋体"};
  const std::vector<std::string> without = {"Arial", "DejaVu Sans", "宋体"};
  const struct {
    int stored;
    const std::vector<std::string>& fonts;
    // It counts only when the default face is absent: with that face installed, -1 selects 1
    // although 宋体 is there at 2.
    const char* stand_in;
    int selected;
  } cases[] = {
      {2, with_default, "宋体", 2},
      {0, with_default, "宋体", 0},
      {-1, with_default, "宋体", 1},
      {3, with_default, "宋体", 1},
      {-1, without, "", 0},
      {1, without, "", 1},
      {7, without, "", 0},
      {-1, without, "DejaVu Sans", 1},
      {5, without, "宋体", 2},
      {0, without, "DejaVu Sans", 0},
      {-1, without, "Not Installed", 0},
  };
  for (const auto& c : cases) {
    TextSettings settings;
    settings.font_index = c.stored;
    EXPECT_EQ(settings.FontIndexIn(c.fonts, c.stand_in), c.selected)
        << c.stored << " " << c.stand_in;
  }
}

// A field holding free text is quoted as a whole and its inner quotes are doubled, so the template
// a, line break, "b" becomes a>`^""b"". Colours with a name are written by it, others as $00 and
// six digits. In FontStyle the first four places are smoothing, alignment, bold and italic, and
// the seventh and eighth are transparency and rotation.
TEST(TextCommandFrom, WritesTheControlsAsTheCommandFormatSays) {
  TextSettings defaults;
  TextSettings designed;
  designed.template_text = "a\n\"b\"";
  designed.position = 3;
  designed.offset_x = -12;
  designed.offset_y = 40;
  designed.font_size = "big";
  designed.bold = designed.italic = true;
  designed.align = 2;
  designed.font_colour = 0x123456;
  designed.smooth = false;
  designed.transparency_on = true;
  designed.transparency = 70;
  designed.rotate_on = true;
  designed.rotation = -30;
  designed.underline = designed.strike_out = designed.hollow = true;
  // The shadow takes the last place as 1-x-y-colour, joined by dashes, so x = -3 shows as a double
  // dash: 1--3-4-clGray.
  designed.shadow = true;
  designed.shadow_x = -3;
  designed.shadow_y = 4;
  designed.shadow_colour = 0x808080;
  // Amounts stored for boxes that are not ticked do not reach the command.
  TextSettings unticked;
  unticked.font_size = "18";
  // Italic without bold tells the third and fourth places of FontStyle apart, which the designed
  // case, with both set, cannot do.
  unticked.italic = true;
  unticked.transparency = 70;
  unticked.rotation = 45;
  unticked.shadow_x = 5;
  const struct {
    const TextSettings& settings;
    const char* face;
    int width;
    const char* command;
  } cases[] = {
      {defaults, "DejaVu Sans", 1000,
       R"(t=4,"Word=",Pos=8/0/0,SrcW=1000,"Font=DejaVu Sans/24/clBlue","FontStyle=1/1/0/0/0/0/0/0/0/0")"},
      {designed, "宋体", 640,
       R"(t=4,"Word=a>`^""b""",Pos=3/-12/40,SrcW=640,"Font=宋体/24/$00123456","FontStyle=0/2/1/1/1/1/70/-30/1/1--3-4-clGray")"},
      {unticked, "Arial", 3000,
       R"(t=4,"Word=",Pos=8/0/0,SrcW=3000,"Font=Arial/18/clBlue","FontStyle=1/1/0/1/0/0/0/0/0/0")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WriteTextCommand(TextCommandFrom(c.settings, c.face, c.width)), c.command) << c.face;
}

}  // namespace
}  // namespace zelu
