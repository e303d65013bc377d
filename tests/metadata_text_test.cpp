#include "engine/metadata/metadata_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelu {
namespace {

TEST(FormatRealNumber, ShortestFormUpToFifteenDigits) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {2.8, "2.8"},
      {-1.0 / 3, "-0.333333333333333"},
      {50, "50"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {5.9, "5.9"},
      {2.0 / 3, "0.666666666666667"},
      {1234567.25, "1234567.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatRealNumber(c.value), c.expected) << c.value;
}

TEST(ExposureText, MicrosecondCountsAndTheNearestDenominator) {
  // n = trunc(t x 1e6); 0 gives "0 秒"; above 1e6 two decimals; else 1/round(1e6 / n).
  const struct {
    double seconds;
    const char* expected;
  } cases[] = {
      {1.0 / 60, "1/60 秒"},                           // n = 16666, 1e6 / n = 60.0024
      {0.5, "1/2 秒"},                                 // n = 500000
      {2.5, "2.50 秒"},                                // n > 1e6
      {0, "0 秒"},           {1.0 / 250, "1/250 秒"},  // n = 4000
      {1, "1/1 秒"},                                   // n = 1e6 is not longer than a second
      {0.4, "1/2 秒"},                                 // 1e6 / 400000 = 2.5, a half to even
      {0.08, "1/12 秒"},                               // 12.5 to even
      {0.0000005, "0 秒"},                             // n truncates to 0
      {30, "30.00 秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExposureText(c.seconds), c.expected) << c.seconds;
}

TEST(ExposureProgramName, TheEightNamesAndUnknown) {
  const std::vector<std::string> names = {"未知",     "手动",     "标准程序", "光圈先决",
                                          "快门先决", "景深先决", "运动模式", "肖像模式",
                                          "风景模式", "未知"};
  for (int program = 0; program < static_cast<int>(names.size()); ++program)
    EXPECT_EQ(ExposureProgramName(program), names[program]) << program;
  EXPECT_EQ(ExposureProgramName(-1), "未知");
}

TEST(ExifDateForms, TheFourFormsOfTheShootingDate) {
  const std::string stored = "2008:05:01 12:34:56";
  EXPECT_EQ(ExifDateChinese(stored), "2008年05月01日");
  EXPECT_EQ(ExifDateHyphens(stored), "2008-05-01");
  EXPECT_EQ(ExifDateTimeChinese(stored), "2008年05月01日12时34分56秒");
  EXPECT_EQ(ExifDateTimeHyphens(stored), "2008-05-01 12:34:56");
  for (const auto form :
       {ExifDateChinese, ExifDateHyphens, ExifDateTimeChinese, ExifDateTimeHyphens})
    EXPECT_EQ(form(""), "");
  // Pieces a malformed text lacks stay empty; nothing is read past its end.
  EXPECT_EQ(ExifDateChinese("2008"), "2008年月日");
  EXPECT_EQ(ExifDateChinese("2008:5"), "2008年5月日");
}

}  // namespace
}  // namespace zelu
