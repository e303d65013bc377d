// Links on a notice page: commands, pages of the notice server, other pages, the rest.
#include "gui/notices/notice_links.h"

#include <gtest/gtest.h>

#include "gui/notices/notice_page.h"

namespace zelu::gui {
namespace {

TEST(NoticeLinksTest, CommandsFirstThenByServer) {
  constexpr const char* kServer = "http://notice.example/new/cnfg.asp";
  // Relative links resolve against this page: "next.html" stays under /new/, "/top.html" does not.
  constexpr const char* kBase = "http://notice.example/new/page.html";
  const struct {
    const char* link;
    NoticeLink kind;
    // Absolute for links that load or open, with an explicit ":80" kept; empty for commands and
    // ignored links.
    const char* address;
  } cases[] = {
      {"zeluact:90", NoticeLink::kDiyGift, ""},
      {"ZELUACT:91:a|:b", NoticeLink::kUpdate, ""},
      {"http://notice.example/new/zeluact?t=1", NoticeLink::kDiyGift, ""},
      {"http://other.example/ZeluAct?T=2", NoticeLink::kUpdate, ""},
      {"zeluact:x", NoticeLink::kIgnore, ""},
      {"zeluact:92", NoticeLink::kIgnore, ""},
      {"next.html", NoticeLink::kLoadInPanel, "http://notice.example/new/next.html"},
      {"/top.html", NoticeLink::kLoadInPanel, "http://notice.example/top.html"},
      {"http://notice.example:80/a", NoticeLink::kLoadInPanel, "http://notice.example:80/a"},
      {"https://notice.example/a", NoticeLink::kOpenOutside, "https://notice.example/a"},
      {"http://notice.example:8080/a", NoticeLink::kOpenOutside, "http://notice.example:8080/a"},
      {"http://other.example/a", NoticeLink::kOpenOutside, "http://other.example/a"},
      {"file:///etc/passwd", NoticeLink::kIgnore, ""},
      {"javascript:alert(1)", NoticeLink::kIgnore, ""},
      {"mailto:someone@notice.example", NoticeLink::kIgnore, ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.link);
    const NoticeLinkTarget target = ClassifyNoticeLink(test.link, kBase, kServer);
    EXPECT_EQ(target.kind, test.kind);
    EXPECT_EQ(target.address, test.address);
  }
}

// Sources come in page order, unresolved, with the repeated "a.png" listed once and "&amp;"
// decoded to "&". Neither data-src nor the src of another tag counts.
TEST(NoticeLinksTest, PicturesOfAPageAreItsImageSources) {
  EXPECT_EQ(ImageSources("<p><IMG SRC=\"a.png\"> <img alt=x src='b c.png'><img src=d.gif "
                         "width=3><img src=\"a.png\"><img data-src=\"no.png\">"
                         "<img\nsrc = \"e.png?x=1&amp;y=2\"><a src=\"link.png\">"),
            (std::vector<std::string>{"a.png", "b c.png", "d.gif", "e.png?x=1&y=2"}));
}

}  // namespace
}  // namespace zelu::gui
