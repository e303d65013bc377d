// The watermark command: its exact text, reading it back after the scheme-text split,
// fields that are not numbers, and the size mapping of a run.
#include "engine/operations/watermark/watermark_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/command_text.h"
#include "engine/operations/watermark/stamp_size.h"

namespace zelu {
namespace {

WatermarkDesign FullDesign() {
  WatermarkDesign design;
  // The comma would end the field and the quotes would end the quoting, so the writer has to quote
  // the whole field and double the inner quotes.
  design.stamp_path = "/p/my logo, \"v2\".png";
  design.sample_width = 1000;
  StampEffects& e = design.effects;
  e.mode = 3;
  e.transparency_on = true;
  e.transparency = 40;
  e.rotate_on = true;
  e.rotation = -30;
  e.flip_on = true;
  e.flip_kind = 1;
  e.shadow_on = true;
  // A negative value after the '-' separator gives "1--5-7", so the reader must tell a sign from a
  // separator.
  e.shadow_x = -5;
  e.shadow_y = 7;
  e.shadow_colour = 0x000000;
  e.key_on = true;
  e.key_colour = 0x123456;
  return design;
}

TEST(WatermarkCommand, WriterProducesTheExactFormat) {
  const StampAttributes attributes{150, 8, 10, 20};
  // Flip, shadow and key are groups that begin with their on/off digit. A colour with a name is
  // written by name, and 0x123456 as $ with eight hex digits.
  EXPECT_EQ(WriteWatermarkCommand({FullDesign(), attributes}),
            "t=5,\"File=/p/my logo, \"\"v2\"\".png\",SrcW=1000,Attr=150/8/10/20,"
            "Eff=3/40/-30/1-1/1--5-7-clBlack/1-$00123456");

  // Transparency and rotation that are switched off are written as 0.
  WatermarkDesign plain = FullDesign();
  plain.stamp_path = "/p/logo.png";
  // Flip, shadow and key keep their values after a 0 digit, here 5-5-clBlack and clWhite, while
  // transparency and rotation have no digit of their own and lose 40 and 12.
  plain.effects = {};
  plain.effects.transparency = 40;
  plain.effects.rotation = 12;
  EXPECT_EQ(WriteWatermarkCommand({plain, {100, 0, 0, 0}}),
            "t=5,\"File=/p/logo.png\",SrcW=1000,Attr=100/0/0/0,"
            "Eff=0/0/0/0-0/0-5-5-clBlack/0-clWhite");
}

// The command as the run sees it: through the scheme-text split and the parser.
OperationCommand AsRun(const std::string& line) {
  const std::vector<std::string> commands = SplitSchemeText(line);
  EXPECT_EQ(commands.size(), 1u);
  // EXPECT does not stop the helper, so at() throws on an empty split instead of reading past the
  // end.
  return OperationCommand(commands.at(0));
}

TEST(WatermarkCommand, ReadsBackWhatItWrote) {
  WatermarkDesign system_colours = FullDesign();
  system_colours.effects.shadow_colour = 0xFF000010;  // clBtnShadow
  // The key colour is written even with the key off, so clLime has to come back.
  system_colours.effects.key_on = false;
  system_colours.effects.key_colour = 0x00FF00;  // clLime
  // A case with a nonzero transparency or rotation that is switched off could not compare equal,
  // since the writer puts 0 for it.
  const WatermarkCommand cases[] = {
      {FullDesign(), {150, 8, 10, 20}},
      {FullDesign(), {20, 0, -7, -300}},
      {{"/tmp/a--b/-c/logo.png", 640, {}}, {100, 4, 0, 0}},
      {system_colours, {1800, 5, 500, 0}},
      {{"图片/水印.png", 1, {.mode = 24, .transparency_on = true, .transparency = 100}},
       {10, 3, 0, 500}},
  };
  for (const WatermarkCommand& c : cases) {
    const std::string line = WriteWatermarkCommand(c);
    SCOPED_TRACE(line);
    const OperationCommand command = AsRun(line);
    EXPECT_EQ(ReadWatermarkCommand(command), c);
    // What a run reads of a later command, and of its first.
    EXPECT_EQ(ReadStampAttributes(command), c.attributes);
    EXPECT_EQ(ReadWatermarkDesign(command), c.design);
  }
}

TEST(WatermarkCommand, FieldsThatAreNotNumbersThrow) {
  const std::string good_eff = "Eff=0/0/0/0-0/0-5-5-clBlack/0-clWhite";
  // Each line spoils one thing: a width that is no number, zero or absent, a mode that is no
  // number, an unknown colour, the key group left out, and a flip group without its second value.
  const std::string design_errors[] = {
      "t=5,File=a.png,SrcW=x," + good_eff,
      "t=5,File=a.png,SrcW=0," + good_eff,  // nothing to scale by
      "t=5,File=a.png," + good_eff,
      "t=5,File=a.png,SrcW=100,Eff=q/0/0/0-0/0-5-5-clBlack/0-clWhite",
      "t=5,File=a.png,SrcW=100,Eff=0/0/0/0-0/0-5-5-clNoSuchColour/0-clWhite",
      "t=5,File=a.png,SrcW=100,Eff=0/0/0/0-0/0-5-5-clBlack",
      "t=5,File=a.png,SrcW=100,Eff=0/0/0/0/0-5-5-clBlack/0-clWhite",
  };
  for (const std::string& line : design_errors) {
    EXPECT_THROW(ReadWatermarkDesign(AsRun(line)), CommandValueError) << line;
    // A good Attr is added so that its absence cannot be what throws.
    EXPECT_THROW(ReadWatermarkCommand(AsRun(line + ",Attr=100/8/0/0")), CommandValueError) << line;
  }
  for (const char* attr : {"Attr=100/8/0", "Attr=100/8/0/y", "Attr=", "Attr=1.5/8/0/0"})
    EXPECT_THROW(ReadStampAttributes(AsRun(std::string("t=5,") + attr)), CommandValueError) << attr;
}

TEST(StampSize, RunPercentIsTheScaledSizeOnTheRunSlider) {
  // Above 100 a slider step is worth 2 percent: 151 falls on position 125, which stands for 150,
  // and 101 falls back to 100.
  const struct {
    int size;
    double scale;
    int percent;
  } cases[] = {
      {150, 2.0, 300},                                      // a picture twice as wide
      {151, 1.0, 150},                                      // above 100 the percent is even
      {101, 1.0, 100},  {100, 1.0, 100},   {75, 1.5, 112},  // 112.5 to the even neighbour
      {77, 1.5, 116},                                       // 115.5
      {900, 2.0, 1800}, {1000, 2.0, 1800},                  // held at 1 800
      {5, 1.0, 10},                                         // and at 10 below
      {50, 0.25, 12},                                       // 12.5
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunStampPercent(c.size, c.scale), c.percent) << c.size << " x " << c.scale;
}

TEST(StampSize, SliderPositionsAndTheirPercents) {
  // Up to 100, position and percent are equal; above it the position is 100 + (percent - 100) / 2.
  // So 800 gives 450, where the dialog's slider ends, and 900 is held there.
  const struct {
    int percent;
    int position;
  } to_position[] = {{10, 10}, {100, 100}, {101, 100}, {102, 101}, {800, 450}, {900, 450}, {3, 10}};
  for (const auto& c : to_position)
    EXPECT_EQ(SizeSliderPosition(c.percent, kDialogSizeSliderMax), c.position) << c.percent;
  // The way back is 100 + 2 * (position - 100): 950, beyond the dialog's end, gives the 1800 at
  // which a run is held.
  const struct {
    int position;
    int percent;
  } to_percent[] = {{10, 10}, {100, 100}, {101, 102}, {450, 800}, {950, 1800}};
  for (const auto& c : to_percent)
    EXPECT_EQ(SizeSliderPercent(c.position), c.percent) << c.position;
}

}  // namespace
}  // namespace zelu
