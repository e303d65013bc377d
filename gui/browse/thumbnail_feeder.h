// Thumbnails read on low-priority threads and handed to the UI thread one by one.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "threading/ui_mailbox.h"

namespace zelu::gui {

class ThumbnailFeeder : public QObject {
  Q_OBJECT

 public:
  // max_side: the thumbnails fit a max_side x max_side square.
  explicit ThumbnailFeeder(int max_side, QObject* parent = nullptr);
  ~ThumbnailFeeder() override;

  // Queues the thumbnails of paths after those still waiting.
  void Load(const QStringList& paths);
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
  bool Current(int generation);

  const int max_side_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  int generation_ = 0;
  bool closing_ = false;
  UiMailbox mailbox_;
  std::vector<std::thread> workers_;
};

}  // namespace zelu::gui
