/*
 * Checks the text form of the add-text command in both directions, from a TextCommand to its
 * scheme line and back. One filled-in command serves two tests: its written form is compared
 * character by character, then a copy with harder text goes through the scheme split and the
 * reader and is compared value by value. The remaining tests feed the reader hand-written lines,
 * to separate the values it replaces or leaves at their defaults from those it rejects with
 * CommandValueError.
 */
#include "engine/operations/text/text_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelu {
namespace {

// A change to a value here must be repeated in the exact string and in the list of read values
// below. The vertical offset, the rotation and the horizontal shadow offset are negative so that
// signs are covered.
TextCommand Designed() {
  TextCommand c;
  c.text = "第一行\r\n<文件日期>";
  c.position = 6;
  c.offset_x = 12;
  c.offset_y = -5;
  c.source_width = 640;
  c.font_name = "Microsoft Sans Serif";
  c.point_size = 36;
  c.font_colour = 0x0000FF;  // clRed
  c.smooth = true;
  c.align = 2;
  c.bold = true;
  c.italic = false;
  c.underline = true;
  c.strike_out = false;
  c.transparency = 50;
  c.rotation = -30;
  c.hollow = true;
  c.shadow = true;
  c.shadow_dx = -3;
  c.shadow_dy = 4;
  // Red is the low byte, so this is blue 0x12, green 0x34 and red 0x56.
  c.shadow_colour = 0x123456;
  return c;
}

TEST(WriteTextCommand, TheExactFormat) {
  // The \r\n pair becomes a single >`^ mark. The shadow's parts are joined by minus signs, so an
  // offset of -3 after the flag 1 gives "1--3".
  EXPECT_EQ(WriteTextCommand(Designed()),
            "t=4,\"Word=第一行>`^<文件日期>\",Pos=6/12/-5,SrcW=640,"
            "\"Font=Microsoft Sans Serif/36/clRed\","
            "\"FontStyle=1/2/1/0/1/0/50/-30/1/1--3-4-$00123456\"");
  TextCommand plain;
  // A lone \n and a lone \r each count as a line break. The fields not set here show their
  // defaults, such as position 8 and 24 points.
  plain.text = "a\nb\rc";
  plain.source_width = 800;
  plain.font_name = "宋体";
  plain.smooth = false;
  EXPECT_EQ(WriteTextCommand(plain),
            "t=4,\"Word=a>`^b>`^c\",Pos=8/0/0,SrcW=800,\"Font=宋体/24/clBlue\","
            "\"FontStyle=0/1/0/0/0/0/0/0/0/0\"");
}

TEST(TextCommand, SurvivesTheSchemeSplitAndTheReader) {
  TextCommand designed = Designed();
  // The text holds "--" and "/-", the same pairs that precede negative numbers in the written
  // fields.
  designed.text = "He said \"hi\"\nx--y/-z";
  const std::vector<std::string> commands = SplitSchemeText(WriteTextCommand(designed));
  ASSERT_EQ(commands.size(), 1u);
  const TextCommand read = ReadTextCommand(OperationCommand(commands[0]));
  // One double quote each, the line break back, the text's own minus signs untouched.
  EXPECT_EQ(read.text, "He said \"hi\"\nx--y/-z");
  EXPECT_EQ(read.position, 6);
  EXPECT_EQ(read.offset_x, 12);
  EXPECT_EQ(read.offset_y, -5);
  EXPECT_EQ(read.source_width, 640);
  EXPECT_EQ(read.font_name, "Microsoft Sans Serif");
  EXPECT_EQ(read.point_size, 36);
  EXPECT_EQ(read.font_colour, 0x0000FFu);
  EXPECT_TRUE(read.smooth);
  EXPECT_EQ(read.align, 2);
  EXPECT_TRUE(read.bold);
  EXPECT_FALSE(read.italic);
  EXPECT_TRUE(read.underline);
  EXPECT_FALSE(read.strike_out);
  EXPECT_EQ(read.transparency, 50);
  EXPECT_EQ(read.rotation, -30);
  EXPECT_TRUE(read.hollow);
  EXPECT_TRUE(read.shadow);
  EXPECT_EQ(read.shadow_dx, -3);
  EXPECT_EQ(read.shadow_dy, 4);
  EXPECT_EQ(read.shadow_colour, 0x123456u);
}

TEST(ReadTextCommand, SizesThatAreNotNumbersAndAbsentShadows) {
  // A tilde is read as a minus sign, so ~4 gives -4. The size "big" falls back to 24 instead of
  // throwing.
  const TextCommand read = ReadTextCommand(
      OperationCommand("t=4,\"Word=x\",Pos=0/~4/7,SrcW=300,\"Font=Arial/big/$00FF00FF\","
                       "\"FontStyle=0/0/0/0/0/0/0/~360/0/0\""));
  EXPECT_EQ(read.point_size, 24);
  EXPECT_EQ(read.font_colour, 0xFF00FFu);
  EXPECT_EQ(read.offset_x, -4);
  EXPECT_EQ(read.rotation, -360);
  EXPECT_FALSE(read.smooth);
  EXPECT_FALSE(read.shadow);
  EXPECT_EQ(read.shadow_dx, 1);  // the defaults stay
  EXPECT_EQ(read.shadow_dy, 1);
}

TEST(ReadTextCommand, MalformedFieldsThrow) {
  const std::string word = "t=4,\"Word=x\",";
  const std::string pos = "Pos=8/0/0,";
  const std::string src = "SrcW=300,";
  const std::string font = "\"Font=A/24/clRed\",";
  const std::string style = "\"FontStyle=1/1/0/0/0/0/0/0/0/0\"";
  // The unaltered pieces must read without error, so that each failure below comes from the one
  // field changed.
  ASSERT_NO_THROW(ReadTextCommand(OperationCommand(word + pos + src + font + style)));
  const std::vector<std::string> malformed = {
      word + pos + font + style,  // no SrcW
      word + pos + "SrcW=abc," + font + style,
      word + "Pos=8/0," + src + font + style,  // two pieces
      word + "Pos=x/0/0," + src + font + style,
      word + "Pos=8/1-/0," + src + font + style,
      word + pos + src + "\"Font=A/24\"," + style,  // no colour
      word + pos + src + "\"Font=A/24/clNoSuchColour\"," + style,
      word + pos + src + font + "\"FontStyle=1/1/0/0/0/0/0/0/0\"",  // nine fields
      word + pos + src + font + "\"FontStyle=1/x/0/0/0/0/0/0/0/0\"",
      word + pos + src + font + "\"FontStyle=1/1/0/0/0/0/half/0/0/0\"",
      word + pos + src + font + "\"FontStyle=1/1/0/0/0/0/0/3.5/0/0\"",
      word + pos + src + font + "\"FontStyle=1/1/0/0/0/0/0/0/0/1-2-2\"",  // no colour
      word + pos + src + font + "\"FontStyle=1/1/0/0/0/0/0/0/0/1-a-2-clRed\"",
  };
  for (const std::string& line : malformed)
    EXPECT_THROW(ReadTextCommand(OperationCommand(line)), CommandValueError) << line;
}

}  // namespace
}  // namespace zelu
