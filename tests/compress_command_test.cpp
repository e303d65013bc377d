#include "operations/compress/compress_command.h"

#include <gtest/gtest.h>

#include "operations/compress/compress_settings.h"

namespace zelu {
namespace {

TEST(CompressCommand, SchemeTexts) {
  struct Case {
    CompressChoice choice;
    bool resize_only;
    const char* expected;
  } cases[] = {
      {{}, true, "长边800$#,t=1,Size=0,px=800/0"},
      {{.side = 1, .pixels = "640"}, true, "短边640$#,t=1,Size=0,px=640/1"},
      {{.side = 2, .pixels = "1024"}, true, "宽度1024$#,t=1,Size=0,px=1024/2"},
      {{.side = 3, .pixels = "abc"}, true, "高度800$#,t=1,Size=0,px=800/3"},  // not a number
      {{.size_type = 1, .percent = "50"}, true, "50%$#,t=1,Size=1,px=50"},
      {{.size_type = 1, .percent = ""}, true, "%$#,t=1,Size=1,px=100"},
      {{.size_type = 2}, true, "1024*768$#,t=1,Size=2,px=1024/768"},
      {{.size_type = 2, .width = 640, .height = 480}, true, "640*480$#,t=1,Size=2,px=640/480"},
      {{}, false, "长边800$#,t=1,Size=0,px=800/0,SaveQty=85"},
      {{.pixels = "640", .quality = 85, .limit_on = true, .limit_kb = 200, .lowest_quality = 70},
       false,
       "长边640$#,t=1,Size=0,px=640/0,SaveQty=85,LimitSize=200,LimitQty=70"},
      {{.size_type = 1, .percent = "50", .quality = 90, .limit_on = true},
       true,
       "50%$#,t=1,Size=1,px=50"},  // resize-only: no quality, no limit
  };
  for (const Case& c : cases) EXPECT_EQ(CompressSchemeText(c.choice, c.resize_only), c.expected);
}

TEST(CompressCommand, SizeLimitPage) {
  EXPECT_EQ(SizeLimitSchemeText(200, 70), "200KB$#,t=7,LimitSize=200,LimitQty=70");
  EXPECT_EQ(SizeLimitSchemeText(1, 0), "1KB$#,t=7,LimitSize=1,LimitQty=0");
}

TEST(CompressSettings, DefaultsAndWhatEachFormWrites) {
  IniFile ini;
  const CompressSettings defaults = CompressSettings::Read(ini);
  EXPECT_EQ(defaults.size_type, 0);
  EXPECT_EQ(defaults.max_side, 0);
  EXPECT_EQ(defaults.max_px, "800");
  EXPECT_EQ(defaults.scale, "100");
  EXPECT_EQ(defaults.jpeg_quality, 85);
  EXPECT_FALSE(defaults.limit_size_on);
  EXPECT_EQ(defaults.limit_size, 100);
  EXPECT_EQ(defaults.limit_quality, 70);

  CompressSettings chosen;
  chosen.size_type = 2;
  chosen.max_px = "640";
  chosen.jpeg_quality = 90;
  chosen.limit_size_on = true;
  chosen.Write(ini, true);
  EXPECT_EQ(ini.KeyNames("BatCompress"),
            (std::vector<std::string>{"SizeType", "MaxSide", "MaxPx", "Scale"}));
  chosen.Write(ini, false);
  const CompressSettings read = CompressSettings::Read(ini);
  EXPECT_EQ(read.size_type, 2);
  EXPECT_EQ(read.max_px, "640");
  EXPECT_EQ(read.jpeg_quality, 90);
  EXPECT_TRUE(read.limit_size_on);

  ini.WriteInteger("BatCompress", "SizeType", 7);  // any other value reads as 0
  EXPECT_EQ(CompressSettings::Read(ini).size_type, 0);
}

}  // namespace
}  // namespace zelu
