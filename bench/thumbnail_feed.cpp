// thumbnail_feed CACHE_FOLDER PICTURE_FOLDER: shows the folder in the window's picture
// lists twice, the second time as a new window on the same cache file, and prints for each
// visit the time until the first 40 and until all thumbnails have arrived, the longest the
// user-interface thread went without serving a 5 ms timer meanwhile, and the peak
// resident memory.
#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/formats/thumbnail_cache.h"
#include "gui/browse/picture_lists.h"

namespace {

constexpr int kFirstCount = 40;
constexpr int kTickMs = 5;
constexpr int kGiveUpMs = 300000;

// VmHWM: the most memory the process has held so far.
long PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string field;
  long kib = 0;
  while (status >> field)
    if (field == "VmHWM:" && status >> kib) break;
  return kib / 1024;
}

struct Visit {
  double first_ms = -1;
  double all_ms = -1;
  double longest_gap_ms = 0;
  int rows = 0;
};

Visit ShowOnce(const QString& cache_folder, const QString& folder) {
  zelu::gui::ThumbnailSource source;
  source.cache = std::make_shared<zelu::ThumbnailCache>(cache_folder.toStdString());
  zelu::gui::PictureLists lists(zelu::ThumbnailBox{96, 80}, nullptr, source);
  lists.resize(1000, 700);
  lists.show();
  QApplication::processEvents();

  const QAbstractItemModel* rows = lists.findChild<QListView*>("MyFileLB")->model();
  Visit visit;
  QSet<int> arrived;
  QElapsedTimer clock;
  QEventLoop loop;
  QObject::connect(rows, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& top, const QModelIndex&, const QList<int>& roles) {
                     if (!roles.contains(Qt::DecorationRole)) return;
                     arrived.insert(top.row());
                     if (arrived.size() == kFirstCount) visit.first_ms = clock.nsecsElapsed() / 1e6;
                     if (arrived.size() == visit.rows) {
                       visit.all_ms = clock.nsecsElapsed() / 1e6;
                       loop.quit();
                     }
                   });
  QElapsedTimer since_tick;
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(kTickMs);
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    visit.longest_gap_ms = std::max(visit.longest_gap_ms, since_tick.nsecsElapsed() / 1e6);
    since_tick.restart();
  });
  QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
  ticks.start();
  since_tick.start();
  clock.start();
  lists.ShowFolder(folder);  // on the user-interface thread, so inside the measured gaps
  visit.rows = rows->rowCount();
  if (visit.rows > 0) loop.exec();
  return visit;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 3) {
    std::fprintf(stderr, "usage: thumbnail_feed CACHE_FOLDER PICTURE_FOLDER\n");
    return 2;
  }
  for (const char* name : {"first visit", "second visit (cache file)"}) {
    const Visit visit = ShowOnce(arguments[1], arguments[2]);
    std::printf("%s: %d pictures, first %d in %.0f ms, all in %.0f ms, longest UI gap %.1f ms, "
                "peak resident %ld MiB\n",
                name, visit.rows, kFirstCount, visit.first_ms, visit.all_ms,
                visit.longest_gap_ms, PeakResidentMiB());
  }
  return 0;
}
