/*
 * Checks the text form of the compress and size-limit commands and the settings behind them.
 * CompressSettings is read from an ini file and turned into a scheme text by CompressSchemeText;
 * the command readers and writers convert between such text and the structs. Quality and limit are
 * optional, and the tests keep an absent value apart from a zero one.
 */
#include "engine/operations/compress/compress_command.h"

#include <gtest/gtest.h>

#include "command_round_trip.h"
#include "engine/operations/compress/compress_settings.h"

namespace zelu {
namespace {

// Size decides what px holds: a length and a side mode for 0, a single percentage for 1, width and
// height for 2. An absent quality or limit writes no key, while a quality of 0 is written as
// SaveQty=0.
TEST(CompressCommand, WrittenAndReadBack) {
  const test::WrittenAs<CompressCommand> cases[] = {
      {{{0, 800, 0}, {}, {}}, "t=1,Size=0,px=800/0"},
      {{{0, 640, 1}, 85, SizeLimitCommand{200, 70}},
       "t=1,Size=0,px=640/1,SaveQty=85,LimitSize=200,LimitQty=70"},
      {{{1, 50, 0}, 90, {}}, "t=1,Size=1,px=50,SaveQty=90"},
      {{{1, 150, 0}, {}, SizeLimitCommand{100, 70}}, "t=1,Size=1,px=150,LimitSize=100,LimitQty=70"},
      {{{2, 1024, -5}, 0, SizeLimitCommand{0, 0}},
       "t=1,Size=2,px=1024/-5,SaveQty=0,LimitSize=0,LimitQty=0"},
  };
  test::ExpectWrittenAndReadBack(cases, WriteCompressCommand, ReadCompressCommand);
}

// A key that is present but unreadable gives 0, not an absent value. LimitSize alone decides
// whether there is a limit, so LimitQty=50 by itself gives none.
TEST(CompressCommand, ReadsQualityAndLimitAsTheExecutorNeedsThem) {
  struct Case {
    const char* command;
    std::optional<int> quality;
    std::optional<SizeLimitCommand> limit;
  } cases[] = {
      {"t=101,Size=0,px=640/0,SaveQty=85,LimitSize=200,LimitQty=70", 85, SizeLimitCommand{200, 70}},
      {"t=1,Size=0,px=640/0,SaveQty=x,LimitSize=y,LimitQty=z", 0, SizeLimitCommand{0, 0}},
      {"t=1,Size=0,px=640/0,LimitQty=50", {}, {}},  // no LimitSize: no limit
  };
  for (const Case& c : cases) {
    const CompressCommand read = ReadCompressCommand(OperationCommand(c.command));
    EXPECT_EQ(read.quality, c.quality) << c.command;
    EXPECT_EQ(read.limit, c.limit) << c.command;
  }
}

// max_side picks both the label and the number after the slash. Unusable text falls back to 800
// pixels or 100 percent, but an empty scale still shows as a bare "%" in the display part. Limit
// values count only when limit_on is set.
TEST(CompressCommand, SchemeTexts) {
  struct Case {
    CompressSettings settings;
    bool resize_only;
    const char* expected;
  } cases[] = {
      {{}, true, "长边800$#,t=1,Size=0,px=800/0"},
      {{.max_side = 1, .max_px = "640"}, true, "短边640$#,t=1,Size=0,px=640/1"},
      {{.max_side = 2, .max_px = "1024"}, true, "宽度1024$#,t=1,Size=0,px=1024/2"},
      {{.max_side = 3, .max_px = "abc"}, true, "高度800$#,t=1,Size=0,px=800/3"},  // not a number
      {{.size_type = 1, .scale = "50"}, true, "50%$#,t=1,Size=1,px=50"},
      {{.size_type = 1, .scale = ""}, true, "%$#,t=1,Size=1,px=100"},
      {{.size_type = 2}, true, "1024*768$#,t=1,Size=2,px=1024/768"},
      {{.size_type = 2, .width = 640, .height = 480}, true, "640*480$#,t=1,Size=2,px=640/480"},
      {{}, false, "长边800$#,t=1,Size=0,px=800/0,SaveQty=85"},
      {{.max_px = "640", .jpeg_quality = 85, .limit_on = true, .limit = {200, 70}},
       false,
       "长边640$#,t=1,Size=0,px=640/0,SaveQty=85,LimitSize=200,LimitQty=70"},
      {{.size_type = 1, .scale = "50", .jpeg_quality = 90, .limit_on = true},
       true,
       "50%$#,t=1,Size=1,px=50"},  // resize-only: no quality, no limit
  };
  // Taken by copy, because resize_only is kept beside the settings and is filled in before the
  // text is built.
  for (Case c : cases) {
    c.settings.resize_only = c.resize_only;
    EXPECT_EQ(CompressSchemeText(c.settings), c.expected);
  }
}

TEST(CompressCommand, SizeLimitPage) {
  const test::WrittenAs<SizeLimitCommand> cases[] = {
      {{200, 70}, "200KB$#,t=7,LimitSize=200,LimitQty=70"},
      {{1, 0}, "1KB$#,t=7,LimitSize=1,LimitQty=0"},
  };
  test::ExpectWrittenAndReadBack(cases, WriteSizeLimitCommand, ReadSizeLimitCommand);
  // An unreadable LimitSize and a missing LimitQty both read as 0.
  EXPECT_EQ(ReadSizeLimitCommand(OperationCommand("t=7,LimitSize=x")), (SizeLimitCommand{0, 0}));
}

TEST(CompressSettings, DefaultsAndWhatEachFormWrites) {
  // Still empty, so the values read first are the defaults.
  IniFile ini;
  const CompressSettings defaults = CompressSettings::Read(ini);
  EXPECT_EQ(defaults.size_type, 0);
  EXPECT_EQ(defaults.max_side, 0);
  EXPECT_EQ(defaults.max_px, "800");
  EXPECT_EQ(defaults.scale, "100");
  EXPECT_EQ(defaults.jpeg_quality, 85);
  EXPECT_FALSE(defaults.limit_on);
  EXPECT_EQ(defaults.limit.limit_kb, 100);
  EXPECT_EQ(defaults.limit.lowest_quality, 70);

  CompressSettings chosen;
  chosen.size_type = 2;
  chosen.max_px = "640";
  chosen.jpeg_quality = 90;
  chosen.limit_on = true;
  chosen.limit = {300, 60};
  chosen.resize_only = true;
  chosen.Write(ini);
  // The ini held nothing before this Write, so the list shows exactly what the resize-only form
  // stores: no quality and no limit keys.
  EXPECT_EQ(ini.KeyNames("BatCompress"),
            (std::vector<std::string>{"SizeType", "MaxSide", "MaxPx", "Scale"}));
  chosen.resize_only = false;
  // The full form adds quality and limit to the same section, and now they read back.
  chosen.Write(ini);
  const CompressSettings read = CompressSettings::Read(ini);
  EXPECT_EQ(read.size_type, 2);
  EXPECT_EQ(read.max_px, "640");
  EXPECT_EQ(read.jpeg_quality, 90);
  EXPECT_TRUE(read.limit_on);
  EXPECT_EQ(read.limit, (SizeLimitCommand{300, 60}));

  ini.WriteInteger("BatCompress", "SizeType", 7);  // any other value reads as 0
  EXPECT_EQ(CompressSettings::Read(ini).size_type, 0);
}

}  // namespace
}  // namespace zelu
