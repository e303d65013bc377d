// The notices panel against a notice server on this machine: the strip the server asks
// for, answers that show nothing, links that carry commands, and closing while the server
// keeps a request waiting.
#include "gui/notices/notice_panel.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "loopback_http_server.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

using test::LoopbackHttpServer;

// Addresses the panel hands to the user's own browser.
class OutsideBrowser : public QObject {
  Q_OBJECT

 public:
  OutsideBrowser() { QDesktopServices::setUrlHandler("http", this, "Open"); }
  ~OutsideBrowser() override { QDesktopServices::unsetUrlHandler("http"); }
  QStringList opened;

 public slots:
  void Open(const QUrl& url) { opened << url.toString(); }
};

std::string PngBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// A notice server whose configuration answer is answer; it serves the page "page" with a
// picture and the page "next.html".
class NoticePanelTest : public ::testing::Test {
 protected:
  void Serve(std::string answer) {
    server_ = std::make_unique<LoopbackHttpServer>(
        [answer](const std::string& target) -> std::optional<LoopbackHttpServer::Reply> {
          if (target.starts_with("/new/cnfg.asp?")) return LoopbackHttpServer::Reply{200, answer};
          if (target == "/new/page")
            return LoopbackHttpServer::Reply{200, "<p>Notice one</p><img src=\"dot.png\">"};
          if (target == "/new/dot.png")
            return LoopbackHttpServer::Reply{200, PngBytes(7, 5), "image/png"};
          if (target == "/new/next.html")
            return LoopbackHttpServer::Reply{200, "<p>Notice two</p>"};
          return LoopbackHttpServer::Reply{404, ""};
        });
  }

  // A shown parent with a list above the place of the panel; the panel is started.
  TFrameAd* StartPanel(int placement, bool allow_display = true) {
    parent_.resize(400, 300);
    new QVBoxLayout(&parent_);
    parent_.layout()->addWidget(new QWidget(&parent_));
    parent_.show();
    TFrameAd* panel = CreateNoticePanel(&parent_, placement, allow_display,
                                        server_->Address("/new/cnfg.asp"));
    StartNoticePanel(panel, "Batch");
    return panel;
  }

  QString Shown(TFrameAd* panel) const {
    return panel->findChild<QTextBrowser*>("AdBrowser")->toPlainText();
  }

  std::unique_ptr<LoopbackHttpServer> server_;
  QWidget parent_;
};

TEST_F(NoticePanelTest, GoodAnswerShowsThePageAsAStripOfTheServersHeight) {
  Serve("300;60;600000;page;6");
  // Created at the top, placed at the bottom by the server's code.
  TFrameAd* panel = StartPanel(1);
  auto* timer = panel->findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 300);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->height(), 0);
  ASSERT_TRUE(WaitUntil([&] { return panel->isVisible(); }));
  parent_.layout()->activate();

  // The text, and the picture in its place.
  EXPECT_EQ(Shown(panel), QString("Notice one") + QChar(QChar::ObjectReplacementCharacter));
  EXPECT_EQ(panel->orientation(), 0);
  EXPECT_EQ(panel->alignment(), TFrameAd::Alignment::kBottom);
  EXPECT_EQ(panel->height(), 60);
  EXPECT_EQ(panel->width(), parent_.layout()->itemAt(0)->widget()->width());
  EXPECT_EQ(parent_.layout()->indexOf(panel), 1);
  EXPECT_FALSE(timer->isActive());
  auto* browser = panel->findChild<QTextBrowser*>("AdBrowser");
  EXPECT_EQ(browser->geometry(), QRect(-2, -2, panel->width() + 4, 64));
  const QImage picture =
      browser->document()->resource(QTextDocument::ImageResource, QUrl("dot.png")).value<QImage>();
  EXPECT_EQ(picture.size(), QSize(7, 5));

  std::string version = ZELU_VERSION;
  std::erase(version, '.');
  const std::vector<std::string> targets = server_->Targets();
  ASSERT_EQ(targets.size(), 3u);
  const std::string query = "/new/cnfg.asp?Type=1&Name=Batch&Ver=" + version + "&ID=0&ts=";
  EXPECT_TRUE(targets[0].starts_with(query)) << targets[0];
  EXPECT_EQ(targets[0].size(), query.size() + 12);
  EXPECT_EQ(targets[1], "/new/page");
  EXPECT_EQ(targets[2], "/new/dot.png");

  // A resize keeps the browser's border out of sight.
  panel->resize(250, 60);
  EXPECT_EQ(browser->geometry(), QRect(-2, -2, 254, 64));
}

TEST_F(NoticePanelTest, AnswersThatAreNotGoodShowNothing) {
  for (const char* answer : {"300;0;600000;page;6", "300;60;600000", "not today"}) {
    SCOPED_TRACE(answer);
    Serve(answer);
    QWidget parent;
    new QVBoxLayout(&parent);
    parent.show();
    TFrameAd* panel = CreateNoticePanel(&parent, 3, true, server_->Address("/new/cnfg.asp"));
    StartNoticePanel(panel, "Batch");
    ASSERT_TRUE(WaitUntil([&] { return !server_->Requests().empty(); }));
    // Long enough for the timer and a page request, had the answer been good.
    WaitUntil([] { return false; }, 600);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->height(), 0);
    EXPECT_EQ(server_->Requests().size(), 1u);
    delete panel;
  }
}

TEST_F(NoticePanelTest, WithoutDisplayTheAnswerLoadsNoPage) {
  Serve("300;60;600000;page;6");
  TFrameAd* panel = StartPanel(3, false);
  ASSERT_TRUE(WaitUntil([&] { return !server_->Requests().empty(); }));
  WaitUntil([] { return false; }, 600);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(NoticePanelTest, CommandLinksStopTheNavigationAndRaiseTheirEvent) {
  Serve("300;60;600000;page;6");
  TFrameAd* panel = StartPanel(3);
  ASSERT_TRUE(WaitUntil([&] { return panel->isVisible(); }));
  auto* browser = panel->findChild<QTextBrowser*>("AdBrowser");
  QSignalSpy diy_gift(panel, &TFrameAd::Cmd_DiyGift);
  QSignalSpy update(panel, &TFrameAd::Cmd_Update);
  OutsideBrowser outside;
  const struct {
    std::string link;
    int diy_gifts, updates;
  } cases[] = {
      {"zeluact:90", 1, 0},
      {"zeluact:91:a|b|:tail", 0, 1},
      {server_->Address("/new/zeluact?t=1"), 1, 0},
      {server_->Address("/new/ZELUACT?t=2"), 0, 1},
      {"zeluact:x", 0, 0},
      {"file:///etc/hostname", 0, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.link);
    diy_gift.clear();
    update.clear();
    emit browser->anchorClicked(QUrl(QString::fromStdString(test.link)));
    EXPECT_EQ(diy_gift.count(), test.diy_gifts);
    EXPECT_EQ(update.count(), test.updates);
  }
  // Another site opens outside; a page of the notice server loads in the panel, and the
  // links before it loaded nothing.
  emit browser->anchorClicked(QUrl("http://other.example/news"));
  EXPECT_EQ(outside.opened, QStringList{"http://other.example/news"});
  emit browser->anchorClicked(QUrl("next.html"));
  ASSERT_TRUE(WaitUntil([&] { return Shown(panel) == "Notice two"; }));
  const std::vector<std::string> targets = server_->Targets();
  ASSERT_EQ(targets.size(), 4u);
  EXPECT_EQ(targets[3], "/new/next.html");
}

TEST_F(NoticePanelTest, ClosingDuringAnUnansweredRequestEndsTheWorkerPromptly) {
  server_ = std::make_unique<LoopbackHttpServer>(
      [](const std::string&) { return std::optional<LoopbackHttpServer::Reply>(); },
      std::chrono::seconds(20));
  TFrameAd* panel = StartPanel(3);
  ASSERT_TRUE(WaitUntil([&] { return !server_->Requests().empty(); }));
  QElapsedTimer clock;
  clock.start();
  delete panel;
  const qint64 elapsed = clock.elapsed();
  RecordProperty("close_ms", static_cast<int>(elapsed));
  // Far below the twenty seconds the server would keep the request waiting.
  EXPECT_LT(elapsed, 3000);
}

}  // namespace
}  // namespace zelu::gui

#include "notice_panel_test.moc"
