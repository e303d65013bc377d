/*
 * Builds one slider and one label for each of red, green and blue and sets them from the reference
 * colour. A move of a slider rewrites the labels and emits ColourChanged with the colour read back
 * from the sliders, which are the only place where the dialog keeps it.
 */
#include "gui/operations/white_balance/rgb_adjust_dialog.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/controls/dialog_controls.h"

namespace zelu::gui {

namespace {

constexpr int kBarStep = 5;
constexpr int kBarWidth = 300;

struct Channel {
  const char* bar_name;
  const char* label_name;
  const char* label_format;
};
// Indexed in step with bars_, labels_ and the constructor's channels, so the order has to stay
// red, green, blue.
constexpr Channel kChannels[] = {
    {"TrackR", "lblR", QT_TRANSLATE_NOOP("zelu::gui::RgbAdjustDialog", "红：%1")},
    {"TrackG", "lblG", QT_TRANSLATE_NOOP("zelu::gui::RgbAdjustDialog", "绿：%1")},
    {"TrackB", "lblB", QT_TRANSLATE_NOOP("zelu::gui::RgbAdjustDialog", "蓝：%1")}};

// Colour() undoes this with the same subtraction: a channel of 200 puts the bar at 55, and 255 -
// 55 gives 200 again.
int BarPosition(std::uint8_t channel) { return 255 - channel; }

}  // namespace

RgbAdjustDialog::RgbAdjustDialog(Rgb reference, QWidget* parent)
    : FramelessDialog(tr("RGB 校正"), parent) {
  const std::array<std::uint8_t, 3> channels = {reference.red, reference.green, reference.blue};
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    QSlider* bar = new QSlider(Qt::Horizontal, body());
    bar->setObjectName(kChannels[i].bar_name);
    bar->setRange(0, 255);
    bar->setPageStep(kBarStep);
    bar->setTickInterval(kBarStep);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setMinimumWidth(kBarWidth);
    {
      // Opening shows the reference as it is; only the user's moves recompute.
      const QSignalBlocker quiet(bar);
      bar->setValue(BarPosition(channels[i]));
    }
    bars_[i] = bar;
    labels_[i] = NewLabel(kChannels[i].label_name, QString(), body());
    // Room for the widest number, so the bars stay put while they move.
    labels_[i]->setMinimumWidth(
        labels_[i]->fontMetrics().horizontalAdvance(tr(kChannels[i].label_format).arg(255)));
    grid->addWidget(labels_[i], static_cast<int>(i), 0);
    grid->addWidget(bar, static_cast<int>(i), 1);
    connect(bar, &QSlider::valueChanged, this, [this] {
      ShowBarPositions();
      emit ColourChanged(Colour());
    });
  }
  // No bar has signalled yet, so the labels are still empty and get their first texts here.
  ShowBarPositions();

  auto* layout = new QVBoxLayout(body());
  layout->addLayout(grid);
  layout->addLayout(NewOkCancelRow(this, body()));
  adjustSize();
}

Rgb RgbAdjustDialog::Colour() const {
  auto channel = [this](int i) { return static_cast<std::uint8_t>(255 - bars_[i]->value()); };
  return Rgb{channel(0), channel(1), channel(2)};
}

// The number shown is the bar's position and not the channel: a red of 200 reads 55.
void RgbAdjustDialog::ShowBarPositions() {
  for (std::size_t i = 0; i < bars_.size(); ++i)
    labels_[i]->setText(tr(kChannels[i].label_format).arg(bars_[i]->value()));
}

}  // namespace zelu::gui
