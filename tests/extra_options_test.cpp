/*
 * Checks that the extra options survive being written to an IniFile and read back, and that Write
 * saves just the keys of the page chosen in settings.page. The steps share one IniFile, so later
 * ones build on earlier keys.
 */
#include "engine/schemes/extra_options.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(ExtraOptions, EachPageWritesItsOwnKeys) {
  IniFile ini;
  ExtraOptionsSettings settings = ExtraOptionsSettings::Read(ini);
  // An empty file yields the defaults.
  EXPECT_EQ(settings.size_limit.limit_kb, 100);
  EXPECT_EQ(settings.size_limit.lowest_quality, 70);
  EXPECT_EQ(settings.white_balance.mode, 0);
  EXPECT_EQ(settings.white_balance.colour, 0x001E8CB4u);

  settings.size_limit.limit_kb = 200;
  settings.page = ExtraOptionsPage::kSizeLimit;
  settings.Write(ini);
  // The exact list proves that no white balance key was written along.
  EXPECT_EQ(ini.KeyNames("BatCombine"), (std::vector<std::string>{"LimitSize", "LimitQty"}));
  settings.white_balance = {2, 0x00123456};
  settings.page = ExtraOptionsPage::kWhiteBalance;
  settings.Write(ini);
  EXPECT_EQ(ini.ReadString("BatCombine", "WBClr", ""), "$00123456");
  const ExtraOptionsSettings read = ExtraOptionsSettings::Read(ini);
  EXPECT_EQ(read.size_limit.limit_kb, 200);
  EXPECT_EQ(read.white_balance.mode, 2);
  EXPECT_EQ(read.white_balance.colour, 0x00123456u);

  ini.WriteInteger("BatCombine", "WB", 9);  // other values as 0
  EXPECT_EQ(ExtraOptionsSettings::Read(ini).white_balance.mode, 0);
}

}  // namespace
}  // namespace zelu
