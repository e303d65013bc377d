// watermark_preview SAMPLE STAMP: opens the watermark dialog on the sample picture with the
// stamp, then moves the size slider, the offsets and the rotation and prints how long the
// preview took to be redrawn after each kind of change (median and slowest of 20), and how
// long the dialog took to open (the sample's load included).
#include <QApplication>
#include <QElapsedTimer>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/formats/picture_loader.h"
#include "gui/operations/watermark/watermark_dialog.h"

namespace {

constexpr int kRepeats = 20;

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-22s median %6.2f ms, slowest %6.2f ms\n", what, ms[ms.size() / 2], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: watermark_preview SAMPLE STAMP\n");
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  zelu::Bitmap sample;
  if (!zelu::LoadPicture(sample, argv[1], 1)) {
    std::fprintf(stderr, "watermark_preview: cannot read %s\n", argv[1]);
    return 1;
  }
  zelu::WatermarkSettings settings;
  settings.effects.shadow_on = true;
  zelu::gui::WatermarkDialog dialog(settings, {argv[2]}, sample);
  std::printf("%d x %d sample: open %.1f ms\n", sample.width(), sample.height(),
              clock.nsecsElapsed() / 1e6);

  auto* size = dialog.findChild<QSlider*>("TrackSize");
  auto* offset = dialog.findChild<QSpinBox*>("SpinOffsetX");
  auto* rotation = dialog.findChild<QSpinBox*>("SpinRotateDegree");
  const struct {
    const char* what;
    std::function<void(int)> change;
  } changes[] = {{"size slider", [&](int i) { size->setValue(60 + 5 * i); }},
                 {"offset", [&](int i) { offset->setValue(10 + i); }},
                 {"rotation (ticked)", [&](int i) { rotation->setValue(5 * i); }}};
  dialog.findChild<QCheckBox*>("cbRotate")->setChecked(true);
  for (const auto& change : changes) {
    std::vector<double> ms;
    for (int i = 1; i <= kRepeats; ++i) {
      clock.restart();
      change.change(i);
      ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    Report(change.what, ms);
  }
  return 0;
}
