// Thumbnails read on low-priority threads, through the disk cache when there is one, and
// handed to the UI thread one by one.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/bitmap.h"
#include "gui/threading/ui_mailbox.h"

namespace zelu {
class ThumbnailCache;
}

namespace zelu::gui {

// Reads the thumbnail of path fitting max_side x max_side into out; false when the
// picture cannot be read. Called on the feeder's threads only.
using ThumbnailReader = std::function<bool(const std::string& path, int max_side, Bitmap& out)>;
// zelu::LoadThumbnail.
bool ReadThumbnail(const std::string& path, int max_side, Bitmap& out);

// Where thumbnails come from: the cache first when there is one, else the reader. The
// feeders share the cache, so it lasts as long as the last of their threads.
struct ThumbnailSource {
  std::shared_ptr<ThumbnailCache> cache;
  ThumbnailReader read = ReadThumbnail;
};

class ThumbnailFeeder : public QObject {
  Q_OBJECT

 public:
  // max_side: the thumbnails fit a max_side x max_side square.
  explicit ThumbnailFeeder(int max_side, QObject* parent = nullptr, ThumbnailSource source = {});
  ~ThumbnailFeeder() override;

  // Queues the thumbnails of paths after those still waiting.
  void Load(const QStringList& paths);
  // Moves the waiting thumbnails of paths, those the user sees, ahead of the others.
  void Prioritise(const QStringList& paths);
  // Drops the thumbnails still waiting or on their way: their list has changed.
  void Forget();

 signals:
  // A thumbnail for path, on the UI thread; pictures that cannot be read give none.
  void Loaded(const QString& path, const QImage& thumbnail);

 private:
  struct Job {
    QString path;
    int generation;
  };

  void Work();
  bool Read(const std::string& path, Bitmap& out);
  bool Current(int generation);

  const int max_side_;
  const ThumbnailSource source_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  int generation_ = 0;
  bool closing_ = false;
  UiMailbox mailbox_;
  std::vector<std::thread> workers_;
};

}  // namespace zelu::gui
