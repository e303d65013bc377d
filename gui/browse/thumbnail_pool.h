// The window's thumbnail readers: one pool of low-priority threads, one fewer than the
// cores (at least one), shared by every list and dialog. Each list waits in turn with its
// own line of pictures; a list that moves on or goes away drops its line at once and never
// waits for a read under way, whose result is then thrown away.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/bitmap.h"
#include "engine/formats/thumbnail_loader.h"
#include "gui/threading/ui_mailbox.h"

namespace zelu {
class ThumbnailCache;
}

namespace zelu::gui {

// Reads the thumbnail of path fitting max_side x max_side into out; the result says why
// when the picture cannot be read. Called on the pool's threads only.
using ThumbnailReader =
    std::function<ThumbnailResult(const std::string& path, int max_side, Bitmap& out)>;
// zelu::LoadThumbnail.
ThumbnailResult ReadThumbnail(const std::string& path, int max_side, Bitmap& out);

// Where thumbnails come from: the cache first when there is one, else the reader. The
// lists share the cache, so it lasts as long as the last read of any of them.
struct ThumbnailSource {
  std::shared_ptr<ThumbnailCache> cache;
  ThumbnailReader read = ReadThumbnail;
};

class ThumbnailPool {
 public:
  // A thumbnail for path, on the UI thread; a null one with the reason when the picture
  // cannot be read.
  using Delivery =
      std::function<void(const QString& path, const QImage& thumbnail, const QString& reason)>;
  struct Requester;
  using RequesterHandle = std::shared_ptr<Requester>;

  // Made on the UI thread, which the results are handed to.
  explicit ThumbnailPool(int readers);
  // Drops every waiting read; the reads under way finish first.
  ~ThumbnailPool();
  ThumbnailPool(const ThumbnailPool&) = delete;
  ThumbnailPool& operator=(const ThumbnailPool&) = delete;

  // The window's pool, made on first use; it stops when the application object goes.
  // UI thread only.
  static ThumbnailPool& Shared();
  // One fewer than the cores, so that the window keeps one; at least one.
  static int ReadersForThisMachine();

  int readers() const { return static_cast<int>(threads_.size()); }
  // Waiting reads dropped so far because their list moved on or went away.
  std::int64_t dropped() const;

  // A list's place in the pool: its thumbnails fit max_side x max_side and go to deliver.
  RequesterHandle Join(int max_side, ThumbnailSource source, Delivery deliver);
  // Queues the thumbnails of paths after those of requester still waiting.
  void Queue(const RequesterHandle& requester, const QStringList& paths);
  // Moves the waiting thumbnails of paths ahead of requester's others.
  void Prioritise(const RequesterHandle& requester, const QStringList& paths);
  // Drops what requester has waiting or on its way: its list has changed or is going.
  // Never waits for a read under way.
  void Forget(const RequesterHandle& requester);

 private:
  void Work();
  void DropWaiting(Requester& requester);
  void Deliver(const RequesterHandle& requester, int generation, const QString& path,
               const QImage& thumbnail, const QString& reason);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // The requesters with reads waiting, in the order of their turns.
  std::deque<RequesterHandle> turns_;
  std::int64_t dropped_ = 0;
  bool closing_ = false;
  UiMailbox mailbox_;
  std::vector<std::thread> threads_;
};

}  // namespace zelu::gui
