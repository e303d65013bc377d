/*
 * Pins down the text form of the rotate command and its stored settings. A command is written as a
 * label, a separator and key=value fields, then read back from those fields; the settings make the
 * same trip through an ini file. The cases also fix what missing or odd values turn into.
 */
#include "engine/operations/rotate/rotate_command.h"

#include <gtest/gtest.h>

#include "command_round_trip.h"
#include "engine/operations/rotate/rotate_settings.h"

namespace zelu {
namespace {

// Type 7 shares the label of type 4, but its number is written unchanged.
TEST(RotateCommand, SchemeTexts) {
  struct Case {
    int type;
    bool lossless, reduced;
    const char* expected;
  } cases[] = {
      {0, true, false, "左旋90°$#,t=3,Type=0,UnLoss=1"},
      {1, false, false, "180°$#,t=3,Type=1,UnLoss=0"},
      {2, true, false, "右旋90°$#,t=3,Type=2,UnLoss=1"},
      {3, true, true, "左右翻转$#,t=3,Type=3,UnLoss=0"},  // the reduced form never asks
      {4, true, false, "上下翻转$#,t=3,Type=4,UnLoss=1"},
      {7, true, false, "上下翻转$#,t=3,Type=7,UnLoss=1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RotateSchemeText({{c.type, c.lossless}, c.reduced}), c.expected);
}

TEST(RotateCommand, WrittenAndReadBack) {
  const test::WrittenAs<RotateCommand> cases[] = {
      {{0, true}, "左旋90°$#,t=3,Type=0,UnLoss=1"},
      {{1, false}, "180°$#,t=3,Type=1,UnLoss=0"},
      {{3, false}, "左右翻转$#,t=3,Type=3,UnLoss=0"},
      {{7, true}, "上下翻转$#,t=3,Type=7,UnLoss=1"},
  };
  test::ExpectWrittenAndReadBack(cases, WriteRotateCommand, ReadRotateCommand);
}

TEST(RotateCommand, ReadsOnlyAnUnLossOfOneAsLossless) {
  EXPECT_FALSE(ReadRotateCommand(OperationCommand("t=3,Type=0,UnLoss=2")).lossless);
  EXPECT_FALSE(ReadRotateCommand(OperationCommand("t=3,Type=0,UnLoss=x")).lossless);
  EXPECT_FALSE(ReadRotateCommand(OperationCommand("t=3,Type=0")).lossless);
  // Type has no fallback: without it the read throws, while a missing UnLoss just means false.
  EXPECT_THROW(ReadRotateCommand(OperationCommand("t=3,UnLoss=1")), CommandValueError);
}

TEST(RotateCommand, Settings) {
  IniFile ini;
  RotateSettings settings = RotateSettings::Read(ini);
  // An empty ini gives type 0 with lossless on, unlike command text without UnLoss.
  EXPECT_EQ(settings.command.type, 0);
  EXPECT_TRUE(settings.command.lossless);
  settings.command.type = 3;
  settings.command.lossless = false;
  settings.reduced_form = true;  // writes both keys all the same
  settings.Write(ini);
  EXPECT_EQ(ini.ReadString("BatRotate", "Type", ""), "3");
  EXPECT_EQ(ini.ReadString("BatRotate", "LossLess", ""), "0");
  EXPECT_EQ(RotateSettings::Read(ini).command, (RotateCommand{3, false}));
}

}  // namespace
}  // namespace zelu
