// text_preview PICTURE: opens the add-text dialog on the picture and prints how long the
// opening took (loading and fitting the sample), then the median and the longest of 50
// preview redraws after each kind of edit: a text typed, the size changed, the offset spin
// moved and the rotation spin moved. Each redraw is the whole path an edit takes: the
// command built, the tokens expanded, the text drawn on a fresh copy of the clean preview.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/operations/text/text_settings.h"
#include "gui/app/fonts.h"
#include "gui/operations/text/add_text_dialog.h"

namespace {

constexpr int kRedraws = 50;

void Report(const char* what, const std::function<void(int)>& edit) {
  std::vector<double> times;
  for (int i = 0; i < kRedraws; ++i) {
    QElapsedTimer clock;
    clock.start();
    edit(i);
    times.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  std::printf("%-28s median %7.2f ms, longest %7.2f ms\n", what, times[times.size() / 2],
              times.back());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: text_preview PICTURE\n");
    return 2;
  }
  zelu::gui::SetUpFonts();
  zelu::TextSettings settings;
  settings.template_text = "<原文件名>\n拍摄于 <EXIF:拍摄日期> 第<序号>张";
  settings.shadow = true;
  QElapsedTimer open_clock;
  open_clock.start();
  zelu::gui::AddTextDialog dialog(settings, QString::fromLocal8Bit(argv[1]));
  std::printf("%-28s %7.2f ms\n", "opening (load, fit, draw)", open_clock.nsecsElapsed() / 1e6);
  dialog.show();
  QApplication::processEvents();

  auto* memo = dialog.findChild<QPlainTextEdit*>("MemoTemplate");
  auto* size = dialog.findChild<QComboBox*>("cbFontSize");
  auto* offset = dialog.findChild<QSpinBox*>("SpinOffsetX");
  auto* rotation = dialog.findChild<QSpinBox*>("SpinRotateDegree");
  Report("text typed", [memo](int i) { memo->insertPlainText(i % 2 ? "字" : "a"); });
  Report("size changed", [size](int i) { size->setEditText(QString::number(20 + i % 30)); });
  Report("offset spin moved", [offset](int i) { offset->setValue(i * 4); });
  dialog.findChild<QCheckBox*>("cbRotate")->setChecked(true);
  Report("rotation spin moved", [rotation](int i) { rotation->setValue(i * 7 - 170); });
  return 0;
}
