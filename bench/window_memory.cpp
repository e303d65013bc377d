// window_memory SETTINGS OUT PICTURE...: opens the window on the pictures, runs "long side
// 800, q85" on all of them from the scheme menu, and prints the window's resident memory
// before and after, as a user leaving the window open for the next batch would see it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QThread>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "gui/context/app_context.h"
#include "gui/window/main_window.h"

namespace {

long ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Serves events until the resident memory has held still for two seconds (thumbnails
// arriving, a run's end), at most a minute.
long SettledResidentMiB() {
  QElapsedTimer clock, still;
  clock.start();
  still.start();
  long last = ResidentMiB();
  while (still.elapsed() < 2000 && clock.elapsed() < 60000) {
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    QThread::msleep(50);
    const long now = ResidentMiB();
    if (now != last) still.restart();
    last = now;
  }
  return last;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() < 4) {
    std::fprintf(stderr, "usage: window_memory SETTINGS OUT PICTURE...\n");
    return 2;
  }
  const QString settings = arguments[1];
  const QString out = arguments[2];
  QDir().mkpath(settings + "/Batch");
  QFile scheme(settings + "/Batch/memory.qpbatu");
  if (!scheme.open(QIODevice::WriteOnly) ||
      scheme.write("1/压缩/1/长边800$#,t=1,Size=0,px=800/0,SaveQty=85\r\n") < 0)
    return 1;
  scheme.close();

  zelu::gui::AppContext context = zelu::gui::AppContext::Start(
      QStringList{arguments[0], "--settings", settings} + arguments.mid(3));
  zelu::gui::MainWindow window(context);
  window.Open();
  window.resize(1280, 800);
  window.show();
  window.findChild<QRadioButton*>("rbFreePath")->click();
  window.findChild<QLineEdit*>("EditDesPath")->setText(out);
  // The second run replaces the first one's files without asking.
  window.SetOverwriteQuestion([](const QString&) { return zelu::kOverwriteAll; });
  const long start = SettledResidentMiB();

  // Two runs one after the other: the second shows whether memory keeps growing.
  long after[2] = {0, 0};
  for (long& resident : after) {
    int saved = -1;
    const QMetaObject::Connection ended = QObject::connect(
        &window, &zelu::gui::MainWindow::RunEnded, [&](const zelu::RunSummary& summary) {
          saved = summary.saved;
          QApplication::quit();
        });
    for (QAction* action : window.findChild<QMenu*>("PopProject")->actions())
      if (action->text() == "memory/用户") action->trigger();
    if (!window.running()) return 1;
    QElapsedTimer clock;
    clock.start();
    QApplication::exec();
    const double seconds = clock.elapsed() / 1000.0;
    QObject::disconnect(ended);
    resident = SettledResidentMiB();
    std::printf("run of %lld pictures: %d saved in %.1f s\n",
                static_cast<long long>(context.files.size()), saved, seconds);
  }
  std::printf("resident memory: at start %ld MiB, after run 1 %ld MiB (%+ld), after run 2 %ld "
              "MiB (%+ld)\n",
              start, after[0], after[0] - start, after[1], after[1] - start);
  return 0;
}
