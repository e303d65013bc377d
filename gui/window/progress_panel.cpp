/*
 * Shows the state of a batch run in a small fixed-size panel: the counts, the current file and
 * action, and a percentage that never moves backwards within a run. Start resets the display, then
 * the Show methods update it as reports come in. The stop button only emits a signal, so ending
 * the run is up to whoever is connected.
 */
#include "gui/window/progress_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelu::gui {

namespace {

// The number is the same colour with blue in the high byte: 240 * 65536 + 230 * 256 + 230.
constexpr QColor kPanelColour(230, 230, 240);  // 15787750
constexpr int kWidth = 520;
constexpr int kHeight = 150;

QLabel* Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

ProgressPanel::ProgressPanel(QWidget* parent)
    : QFrame(parent),
      counts_(Label("Label1", this)),
      file_(Label("lblCurrFile", this)),
      action_(Label("lblCurrOperate", this)),
      percent_(Label("lblProgress", this)),
      bar_(new QProgressBar(this)),
      stop_(new QPushButton(tr("中断处理"), this)) {
  setObjectName("PanelProgress");
  // The raised outer bevel; the inner frame gives the lowered one.
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  // Without this the palette's window colour would not be painted behind the child widgets.
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kPanelColour);
  setPalette(colours);
  setFixedSize(kWidth, kHeight);

  auto* inner = new QFrame(this);
  inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* outer_layout = new QVBoxLayout(this);
  outer_layout->setContentsMargins(4, 4, 4, 4);
  outer_layout->addWidget(inner);

  bar_->setObjectName("Progress");
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  stop_->setObjectName("BtnStop");
  // Long paths must not widen the panel.
  file_->setMinimumWidth(1);
  file_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  // Adding the widgets to this layout moves them from the panel to the inner frame as their
  // parent.
  auto* layout = new QVBoxLayout(inner);
  layout->addWidget(counts_);
  layout->addWidget(file_);
  layout->addWidget(action_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(percent_);
  bottom->addWidget(bar_, 1);
  bottom->addWidget(stop_);
  layout->addLayout(bottom);

  connect(stop_, &QPushButton::clicked, this, &ProgressPanel::StopClicked);
  hide();
}

void ProgressPanel::Start(int command_count, int picture_count) {
  counts_->setText(
      tr("批量处理操作：%1 个   处理图片数：%2 个").arg(command_count).arg(picture_count));
  action_->setText(tr("当前正在进行：批量处理"));
  file_->clear();
  // A value left from the previous run, such as 100, would make ShowProgress drop every lower
  // report.
  shown_ = 0;
  bar_->setValue(0);
  percent_->setText(tr("整体进度：0%"));
}

// The signal carries each report, even one the display ignores: after 40, a 35 is emitted but the
// bar stays at 40.
void ProgressPanel::ShowProgress(int percent) {
  emit ProgressReported(percent);
  if (percent < shown_) return;
  shown_ = percent;
  bar_->setValue(percent);
  percent_->setText(tr("整体进度：%1%").arg(percent));
}

void ProgressPanel::ShowFile(const QString& path) { file_->setText(tr("当前正在处理：") + path); }

void ProgressPanel::ShowAction(const QString& label) { action_->setText(label); }

// The position is relative to the parent: an outer size of 800 by 600 gives (140, 225).
void ProgressPanel::CentreOn(QSize outer_size) {
  move((outer_size.width() - width()) / 2, (outer_size.height() - height()) / 2);
}

}  // namespace zelu::gui
