// The notice server's configuration: the request address and the reading of its answer.
#include "gui/notices/notice_answer.h"

#include <gtest/gtest.h>

namespace zelu::gui {
namespace {

TEST(NoticeAnswerTest, RequestCarriesTypeNameVersionWithoutDotsAndId) {
  EXPECT_EQ(ConfigRequestAddress("http://s.example/new/cnfg.asp", "Batch", "0.1.0"),
            "http://s.example/new/cnfg.asp?Type=1&Name=Batch&Ver=010&ID=0");
}

TEST(NoticeAnswerTest, PagesAreInTheConfigurationFolder) {
  EXPECT_EQ(NoticePageFolder("http://s.example:8080/new/cnfg.asp"), "http://s.example:8080/new/");
  EXPECT_EQ(NoticePageFolder("https://s.example/cnfg.asp"), "https://s.example/");
  EXPECT_EQ(NoticePageFolder("http://s.example"), "");
}

TEST(NoticeAnswerTest, ReadsSizeIntervalPageAndPlacement) {
  constexpr int kPrevious = 20000;
  const struct {
    const char* answer;
    bool good;
    int width, height, interval;
    const char* page;  // behind the folder; nullptr: none
    int placement;
  } cases[] = {
      {"300;60;600000;page;6", true, 300, 60, 600000, "page", 6},
      {"300;0;600000;page;6", false, 300, 0, 600000, "page", 6},
      {" 300;60;600000;page \r\n", true, 300, 60, 600000, "page", 0},
      {"300;60;600000;", true, 300, 60, 600000, "", 0},
      {"300;60;600000;a.htm;62", true, 300, 60, 600000, "a.htm", 6},
      {"300;60;600000;a;b;7", true, 300, 60, 600000, "a", 0},
      {"300;60;600000;a;", true, 300, 60, 600000, "a", 0},
      // A non-number size counts as 0; a non-number interval keeps the last one.
      {"wide;60;600000;page", false, 0, 60, 600000, "page", 0},
      {"300;60;soon;page", true, 300, 60, kPrevious, "page", 0},
      // Too often for every window to ask: ten seconds at the least.
      {"300;60;5;page", true, 300, 60, 10000, "page", 0},
      // Fewer than three separators, or an empty field before one.
      {"300;60;600000", false, 0, 0, kPrevious, nullptr, 0},
      {";60;600000;page", false, 0, 0, kPrevious, nullptr, 0},
      {"300;;600000;page", false, 0, 0, kPrevious, nullptr, 0},
      {"300;60;;page", false, 0, 0, kPrevious, nullptr, 0},
      {"", false, 0, 0, kPrevious, nullptr, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.answer);
    const NoticeAnswer answer = ParseNoticeAnswer(test.answer, "http://s/new/", kPrevious);
    EXPECT_EQ(answer.good, test.good);
    EXPECT_EQ(answer.width, test.width);
    EXPECT_EQ(answer.height, test.height);
    EXPECT_EQ(answer.interval, test.interval);
    EXPECT_EQ(answer.page_address, test.page ? std::string("http://s/new/") + test.page : "");
    EXPECT_EQ(answer.placement, test.placement);
  }
}

}  // namespace
}  // namespace zelu::gui
