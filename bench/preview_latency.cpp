// preview_latency SETTINGS OUT PICTURE: opens the add-text and the watermark dialog from the
// window's tool bar with PICTURE to process and times, for a series of edits, how long one
// edit takes until the preview has been drawn again: the control's change, the engine's
// drawing and the repaint, all on the user-interface thread. Also the time from the button
// press until the dialog is shown (the sample is loaded and fitted then).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/core/bitmap.h"
#include "gui/context/app_context.h"
#include "gui/controls/preview_image.h"
#include "gui/window/main_window.h"

namespace {

constexpr int kEdits = 40;

// One kind of edit: the control it touches and how edit number i changes it.
struct EditCase {
  const char* label;
  std::function<void(QWidget& dialog, int i)> prepare;
  std::function<void(QWidget& dialog, int i)> edit;
};

template <class T>
T* Named(QWidget& dialog, const char* name) {
  T* child = dialog.findChild<T*>(name);
  if (!child) std::fprintf(stderr, "no control named %s\n", name);
  return child;
}

void SetTemplate(QWidget& dialog, const QString& text) {
  if (auto* plain = dialog.findChild<QPlainTextEdit*>("MemoTemplate")) plain->setPlainText(text);
  else if (auto* rich = Named<QTextEdit>(dialog, "MemoTemplate")) rich->setPlainText(text);
}

void Tick(QWidget& dialog, const char* box) {
  if (auto* check = Named<QCheckBox>(dialog, box)) check->setChecked(true);
}

void SetSpin(QWidget& dialog, const char* name, int value) {
  if (auto* spin = Named<QSpinBox>(dialog, name)) spin->setValue(value);
}

bool SameBitmap(const zelu::Bitmap& a, const zelu::Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height() ||
      a.bits_per_pixel() != b.bits_per_pixel())
    return false;
  const std::size_t row_bytes = static_cast<std::size_t>(a.width()) * a.bytes_per_pixel();
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(a.row(y), a.row(y) + row_bytes, b.row(y))) return false;
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs each case kEdits times on the open dialog and prints median and longest edit, and
// how many edits changed the preview's pixels (a timing of edits that draw nothing would
// say nothing).
void TimeEdits(QWidget& dialog, const std::vector<EditCase>& cases) {
  auto* preview = Named<zelu::gui::PreviewImage>(dialog, "ImagePreview");
  if (!preview) return;
  std::printf("  preview picture %dx%d\n", preview->picture().width(),
              preview->picture().height());
  for (const EditCase& edit_case : cases) {
    if (edit_case.prepare) edit_case.prepare(dialog, 0);
    QApplication::processEvents();
    std::vector<double> ms;
    int changed = 0;
    for (int i = 1; i <= kEdits; ++i) {
      const zelu::Bitmap before = preview->picture().Clone();
      QElapsedTimer clock;
      clock.start();
      edit_case.edit(dialog, i);
      QApplication::processEvents();
      preview->repaint();
      ms.push_back(clock.nsecsElapsed() / 1e6);
      if (!SameBitmap(before, preview->picture())) ++changed;
    }
    std::printf("  %-34s median %6.1f ms  longest %6.1f ms  (%d of %d edits redrew)\n",
                edit_case.label, Median(ms), *std::max_element(ms.begin(), ms.end()), changed,
                kEdits);
  }
}

// Presses the tool button, times until its dialog is shown, runs the cases and cancels.
void TimeDialog(zelu::gui::MainWindow& window, const char* button, const char* title,
                const std::vector<EditCase>& cases) {
  std::printf("%s\n", title);
  QElapsedTimer clock;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) {
      std::printf("  no dialog opened\n");
      return;
    }
    std::printf("  button press to dialog shown: %.1f ms\n", clock.nsecsElapsed() / 1e6);
    TimeEdits(*dialog, cases);
    if (auto* cancel = Named<QAbstractButton>(*dialog, "BtnCancel")) cancel->click();
  });
  clock.start();
  window.findChild<QToolButton*>(button)->click();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 4) {
    std::fprintf(stderr, "usage: preview_latency SETTINGS OUT PICTURE\n");
    return 2;
  }
  zelu::gui::AppContext context = zelu::gui::AppContext::Start(
      QStringList{arguments[0], "--settings", arguments[1], arguments[3]});
  zelu::gui::MainWindow window(context);
  window.Open();
  window.resize(1280, 800);
  window.show();
  window.findChild<QRadioButton*>("rbFreePath")->click();
  window.findChild<QLineEdit*>("EditDesPath")->setText(arguments[2]);
  QApplication::processEvents();

  TimeDialog(window, "tBtn4", "add text",
             {{"typing a new text", nullptr,
               [](QWidget& d, int i) { SetTemplate(d, QString("Zelu 批量 %1").arg(i)); }},
              {"font size", nullptr,
               [](QWidget& d, int i) {
                 if (auto* size = Named<QComboBox>(d, "cbFontSize"))
                   size->setEditText(QString::number(20 + i));
               }},
              {"offset spin", nullptr,
               [](QWidget& d, int i) { SetSpin(d, "SpinOffsetX", i * 10); }},
              {"rotation spin", [](QWidget& d, int) { Tick(d, "cbRotate"); },
               [](QWidget& d, int i) { SetSpin(d, "SpinRotateDegree", i * 9); }},
              {"transparency spin", [](QWidget& d, int) { Tick(d, "cbTransparency"); },
               [](QWidget& d, int i) { SetSpin(d, "SpinCalTransparency", i * 2); }}});
  TimeDialog(window, "tBtn5", "watermark",
             {{"size slider", nullptr,
               [](QWidget& d, int i) {
                 if (auto* slider = Named<QSlider>(d, "TrackSize"))
                   slider->setValue(slider->minimum() + 3 * i);
               }},
              {"rotation spin", [](QWidget& d, int) { Tick(d, "cbRotate"); },
               [](QWidget& d, int i) { SetSpin(d, "SpinRotateDegree", i * 9); }},
              {"offset spin", nullptr,
               [](QWidget& d, int i) { SetSpin(d, "SpinOffsetX", i * 10); }},
              {"transparency spin", [](QWidget& d, int) { Tick(d, "cbTransparency"); },
               [](QWidget& d, int i) { SetSpin(d, "SpinCalTransparency", i * 2); }}});
  return 0;
}
