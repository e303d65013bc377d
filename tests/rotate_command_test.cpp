#include "operations/rotate/rotate_command.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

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
    EXPECT_EQ(RotateSchemeText(c.type, c.lossless, c.reduced), c.expected);
}

TEST(RotateCommand, Settings) {
  IniFile ini;
  RotateSettings settings = RotateSettings::Read(ini);
  EXPECT_EQ(settings.type, 0);
  EXPECT_TRUE(settings.lossless);
  settings.type = 3;
  settings.lossless = false;
  settings.Write(ini);
  EXPECT_EQ(ini.ReadString("BatRotate", "Type", ""), "3");
  EXPECT_EQ(ini.ReadString("BatRotate", "LossLess", ""), "0");
  EXPECT_EQ(RotateSettings::Read(ini).type, 3);
}

}  // namespace
}  // namespace zelu
