/*
 * A panel that shows pages of the notice server and carries out clicks on them. Start wakes the
 * worker; its configuration answer comes through the mailbox to TakeConfiguration, and after a
 * short timer delay NavigateToPage asks for the page. The page returns the same way to ShowPage,
 * which displays it and applies the size and placement kept from the configuration. FollowLink can
 * send the worker for a further page.
 */
#include "gui/notices/notice_panel.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QImage>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "gui/notices/notice_links.h"
#include "gui/notices/notice_worker.h"
#include "gui/threading/ui_mailbox.h"

namespace zelu::gui {

namespace {

constexpr int kTimerInterval = 300;
// The browser control reaches past each edge of the panel, so that its border is not seen.
constexpr int kBrowserOverhang = 2;

// These codes are for creating the panel and differ from those in a server answer, which
// ApplyPlacementCode reads: 1 is the top here but fills there.
TFrameAd::Alignment AlignmentOfPlacement(int placement) {
  switch (placement) {
    case 0: return TFrameAd::Alignment::kLeft;
    case 1: return TFrameAd::Alignment::kTop;
    case 2: return TFrameAd::Alignment::kRight;
    case 3: return TFrameAd::Alignment::kBottom;
    default: return TFrameAd::Alignment::kFill;
  }
}

}  // namespace

TFrameAd::TFrameAd(QWidget* parent, Alignment alignment, bool allow_display,
                   std::string config_address)
    : QFrame(parent),
      config_address_(std::move(config_address)),
      allow_display_(allow_display),
      alignment_(alignment),
      browser_(new QTextBrowser(this)),
      timer_(new QTimer(this)),
      mailbox_(new UiMailbox(this)) {
  setObjectName("TFrameAd");
  browser_->setObjectName("AdBrowser");
  // Every link goes through FollowLink; the control opens nothing by itself.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  timer_->setObjectName("Timer1");
  timer_->setInterval(kTimerInterval);
  connect(timer_, &QTimer::timeout, this, &TFrameAd::NavigateToPage);
  connect(browser_, &QTextBrowser::anchorClicked, this, &TFrameAd::FollowLink);
  hide();
  // The panel takes no room at its edge until a page gives it an extent.
  if (alignment_ == Alignment::kLeft || alignment_ == Alignment::kRight) setFixedWidth(0);
  if (alignment_ == Alignment::kTop || alignment_ == Alignment::kBottom) setFixedHeight(0);
  ApplyAlignment();
  // Without an address no worker exists, which is why later uses of worker_ test it first.
  if (config_address_.empty()) return;
  TThrAdBrowser::Callbacks callbacks;
  // The answer is captured by copy because the posted call may run after the reference has ended.
  // Capturing this relies on the destructor ending the worker first.
  callbacks.good_answer = [this](const NoticeAnswer& answer) {
    mailbox_->Post([this, answer] { TakeConfiguration(answer); });
  };
  callbacks.page_arrived = [this](NoticePage page) {
    mailbox_->Post([this, page = std::move(page)] { ShowPage(page); });
  };
  worker_ = std::make_unique<TThrAdBrowser>(config_address_, ZELU_VERSION, std::move(callbacks));
}

// The worker goes first: it may still be handing over to the mailbox.
TFrameAd::~TFrameAd() { worker_.reset(); }

void TFrameAd::Start(const QString& name) {
  switch (alignment_) {
    case Alignment::kLeft:
    case Alignment::kRight: orientation_ = 1; break;
    case Alignment::kTop:
    case Alignment::kBottom: orientation_ = 0; break;
    // A filling or free panel has no edge to go by, so its present shape decides: wider than tall
    // means that its height will be set. Orientation 0 sets the height, 1 the width.
    default: orientation_ = width() > height() ? 0 : 1;
  }
  started_ = true;
  if (width() > 0 && height() > 0) hide();
  if (worker_) worker_->Resume(name.toStdString());
}

void TFrameAd::TakeConfiguration(const NoticeAnswer& answer) {
  // Dropping the answer here also keeps the timer from starting, so no page is requested for it.
  if (!allow_display_) return;
  configuration_ = answer;
  // Starting a running timer begins its delay again, so two answers within 300 ms lead to one
  // request, for the later page.
  timer_->start();
}

void TFrameAd::NavigateToPage() {
  // The timer repeats by default; stopping it makes one request per configuration.
  timer_->stop();
  if (worker_) worker_->RequestPage(configuration_.page_address);
}

void TFrameAd::ShowPage(const NoticePage& page) {
  const QByteArray html = QByteArray::fromStdString(page.html);
  QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
  auto* document = new QTextDocument(browser_);
  // Pictures go in before the HTML, under the page's own source text, so that they are there when
  // the text is laid out. Bytes that do not decode as an image are left out.
  for (const auto& [source, bytes] : page.images) {
    const QImage image = QImage::fromData(QByteArray::fromStdString(bytes));
    if (!image.isNull())
      document->addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(source)),
                            image);
  }
  // The page's declared character set is used when Qt has a decoder for it, otherwise UTF-8.
  document->setHtml(decoder.isValid() ? decoder.decode(html) : QString::fromUtf8(html));
  // The control deletes the document it showed, a child of its own.
  browser_->setDocument(document);
  shown_address_ = page.address;

  if (!started_) {
    SetExtent(0);
    return;
  }
  show();
  // The extent is set before the placement because a filling placement lifts the fixed size again;
  // the other way round, the panel would stay fixed.
  SetExtent(orientation_ == 0 ? configuration_.height : configuration_.width);
  ApplyPlacementCode(configuration_.placement);
}

void TFrameAd::FollowLink(const QUrl& link) {
  // Until a page has been shown, relative links start at the configuration address.
  const std::string base = shown_address_.empty() ? config_address_ : shown_address_;
  const NoticeLinkTarget target =
      ClassifyNoticeLink(link.toString().toStdString(), base, config_address_);
  switch (target.kind) {
    case NoticeLink::kDiyGift: emit Cmd_DiyGift(); break;
    case NoticeLink::kUpdate: emit Cmd_Update(); break;
    case NoticeLink::kLoadInPanel:
      if (worker_) worker_->RequestPage(target.address);
      break;
    case NoticeLink::kOpenOutside:
      QDesktopServices::openUrl(QUrl(QString::fromStdString(target.address)));
      break;
    case NoticeLink::kIgnore: break;
  }
}

void TFrameAd::SetExtent(int pixels) {
  if (orientation_ == 0)
    setFixedHeight(pixels);
  else
    setFixedWidth(pixels);
}

void TFrameAd::ApplyPlacementCode(int code) {
  switch (code) {
    case 1: alignment_ = Alignment::kFill; break;
    case 2: alignment_ = Alignment::kNone; break;
    case 3: alignment_ = Alignment::kLeft; break;
    case 4: alignment_ = Alignment::kRight; break;
    case 5: alignment_ = Alignment::kTop; break;
    case 6: alignment_ = Alignment::kBottom; break;
    // Code 0, which also stands for an answer without a placement, leaves the panel where it is.
    default: return;
  }
  ApplyAlignment();
}

void TFrameAd::ApplyAlignment() {
  // Without a parent, or in a layout that is not a box, the panel keeps its place.
  auto* box = parentWidget() ? qobject_cast<QBoxLayout*>(parentWidget()->layout()) : nullptr;
  if (!box) return;
  box->removeWidget(this);
  const bool first = alignment_ == Alignment::kLeft || alignment_ == Alignment::kTop;
  if (alignment_ == Alignment::kFill) {
    // Undoes an earlier setFixedWidth or setFixedHeight, which would keep the panel from growing.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  // Left and top go to the front of the box and all others to the end; only a filling panel gets a
  // stretch share.
  box->insertWidget(first ? 0 : -1, this, alignment_ == Alignment::kFill ? 1 : 0);
}

void TFrameAd::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A panel of 200 x 100 gets a browser of 204 x 104 placed at -2, -2.
  browser_->setGeometry(-kBrowserOverhang, -kBrowserOverhang, width() + 2 * kBrowserOverhang,
                        height() + 2 * kBrowserOverhang);
}

TFrameAd* CreateNoticePanel(QWidget* parent, int placement, bool allow_display,
                            std::string config_address) {
  // The layout must exist before the panel is built, since the constructor already inserts the
  // panel into it.
  if (!parent->layout()) new QVBoxLayout(parent);
  return new TFrameAd(parent, AlignmentOfPlacement(placement), allow_display,
                      std::move(config_address));
}

void StartNoticePanel(TFrameAd* panel, const QString& name) { panel->Start(name); }

}  // namespace zelu::gui
