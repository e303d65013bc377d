// The notices panel "TFrameAd": a frame in a corner of a window, invisible until the notice
// server asks for it, then a strip of the server's size showing a page of the server. The
// browser control "AdBrowser" shows what the worker fetched and fetches nothing itself;
// its links may carry commands for the program.
#pragma once

#include <QFrame>
#include <QString>
#include <memory>
#include <string>

#include "gui/notices/notice_answer.h"
#include "gui/notices/notice_page.h"

class QTextBrowser;
class QTimer;
class QUrl;

namespace zelu::gui {

class TThrAdBrowser;
class UiMailbox;

class TFrameAd : public QFrame {
  Q_OBJECT

 public:
  // Where the panel sits in its parent's box layout; kFill takes the room left.
  enum class Alignment { kNone, kFill, kLeft, kRight, kTop, kBottom };

  // Hidden, and collapsed when aligned to an edge. An empty config_address makes a panel
  // that never connects to anything. The parent's layout must be a box, or none.
  TFrameAd(QWidget* parent, Alignment alignment, bool allow_display, std::string config_address);
  ~TFrameAd() override;

  // Sets the orientation from the alignment (or the shape), marks the panel started and
  // sets the worker going with the product name its requests carry.
  void Start(const QString& name);
  // The browser control's download of page completed: it shows it, and the panel takes the
  // server's size and placement.
  void ShowPage(const NoticePage& page);

  // 0: the server sets the height, 1: the width.
  int orientation() const { return orientation_; }
  Alignment alignment() const { return alignment_; }

 signals:
  void Cmd_DiyGift();
  void Cmd_Update();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void NavigateToPage();
  void FollowLink(const QUrl& link);

 private:
  void TakeConfiguration(const NoticeAnswer& answer);
  void SetExtent(int pixels);
  void ApplyPlacementCode(int code);
  void ApplyAlignment();

  const std::string config_address_;
  const bool allow_display_;
  Alignment alignment_;
  int orientation_ = 0;
  bool started_ = false;
  NoticeAnswer configuration_;  // the last good answer
  std::string shown_address_;
  QTextBrowser* browser_;
  QTimer* timer_;
  UiMailbox* mailbox_;
  std::unique_ptr<TThrAdBrowser> worker_;  // none without a server
};

// A panel in parent (whose layout, a box, it joins; a parent without a layout gets a
// vertical one), hidden, collapsed for placement 0 left, 1 top, 2 right, 3 bottom; any
// other placement fills the parent.
TFrameAd* CreateNoticePanel(QWidget* parent, int placement, bool allow_display,
                            std::string config_address);
void StartNoticePanel(TFrameAd* panel, const QString& name);

}  // namespace zelu::gui
