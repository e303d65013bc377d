// window_memory SETTINGS OUT PICTURE...: opens the window on the pictures, runs "long side
// 800, q85" on all of them from the scheme menu, and prints the window's resident memory
// before and after, as a user leaving the window open for the next batch would see it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/app_context.h"
#include "window/main_window.h"

namespace {

long ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / (1024 * 1024);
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
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  const long before = ResidentMiB();

  int saved = -1;
  QObject::connect(&window, &zelu::gui::MainWindow::RunEnded, [&](const zelu::RunSummary& s) {
    saved = s.saved;
    QApplication::quit();
  });
  for (QAction* action : window.findChild<QMenu*>("PopProject")->actions())
    if (action->text() == "memory/用户") action->trigger();
  if (!window.running()) return 1;
  QApplication::exec();
  for (int i = 0; i < 50; ++i) QApplication::processEvents();
  const long after = ResidentMiB();
  std::printf("pictures %lld, saved %d, resident before %ld MiB, after %ld MiB (+%ld)\n",
              static_cast<long long>(context.files.size()), saved, before, after,
              after - before);
  return 0;
}
