#include "operations/schemes/extra_options.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(ExtraOptions, WhiteBalanceAndBareCommands) {
  EXPECT_EQ(WhiteBalanceSchemeText(0, 0x001E8CB4), "自动白平衡$#,t=56,WB=0,Clr=$001E8CB4");
  EXPECT_EQ(WhiteBalanceSchemeText(1, 0x001E8CB4), "自动白平衡++$#,t=56,WB=1,Clr=$001E8CB4");
  EXPECT_EQ(WhiteBalanceSchemeText(2, 0x00FF0000), "指定白平衡$#,t=56,WB=2,Clr=clBlue");
  EXPECT_EQ(WhiteBalanceSchemeText(5, 0x00000001), "自动白平衡$#,t=56,WB=0,Clr=$00000001");
  EXPECT_EQ(BareCommand(31), "t=31");
  EXPECT_EQ(BareCommand(57), "t=57");
}

TEST(ExtraOptions, EachPageWritesItsOwnKeys) {
  IniFile ini;
  ExtraOptionsSettings settings = ExtraOptionsSettings::Read(ini);
  EXPECT_EQ(settings.limit_size, 100);
  EXPECT_EQ(settings.limit_quality, 70);
  EXPECT_EQ(settings.white_balance, 0);
  EXPECT_EQ(settings.white_colour, 0x001E8CB4u);

  settings.limit_size = 200;
  settings.WriteSizeLimitPage(ini);
  EXPECT_EQ(ini.KeyNames("BatCombine"), (std::vector<std::string>{"LimitSize", "LimitQty"}));
  settings.white_balance = 2;
  settings.white_colour = 0x00123456;
  settings.WriteWhiteBalancePage(ini);
  EXPECT_EQ(ini.ReadString("BatCombine", "WBClr", ""), "$00123456");
  const ExtraOptionsSettings read = ExtraOptionsSettings::Read(ini);
  EXPECT_EQ(read.limit_size, 200);
  EXPECT_EQ(read.white_balance, 2);
  EXPECT_EQ(read.white_colour, 0x00123456u);

  ini.WriteInteger("BatCombine", "WB", 9);  // other values as 0
  EXPECT_EQ(ExtraOptionsSettings::Read(ini).white_balance, 0);
}

}  // namespace
}  // namespace zelu
