/*
 * Reads thumbnails on background threads and hands the results over through a mailbox. Queue gives
 * a requester a place in turns_ and wakes the readers; Work takes one path from the requester in
 * front, reads it without the lock and posts the result to Deliver, which compares generations
 * before it calls the requester's callback. mutex_ guards turns_, the waiting paths, the
 * generations, dropped_ and closing_.
 */
#include "gui/browse/thumbnail_pool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

#include "engine/formats/thumbnail_cache.h"
#include "gui/browse/bitmap_image.h"

namespace zelu::gui {

struct ThumbnailPool::Requester {
  const int max_side;
  const ThumbnailSource source;
  const Delivery deliver;
  // Under the pool's mutex. A requester is in the pool's turns while it has reads waiting.
  std::deque<QString> waiting;
  // Raised by Forget. A read taken at generation 0 that arrives after one Forget finds 1 here and
  // is thrown away.
  int generation = 0;
};

namespace {

// Browsing must not slow down a run or the window: the readers yield to both.
void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }

// Through the cache when there is one.
ThumbnailResult Read(const ThumbnailSource& source, const std::string& path, int max_side,
                     Bitmap& out) {
  const std::optional<ThumbnailKey> key =
      source.cache ? ThumbnailKey::Of(path, max_side) : std::nullopt;
  if (key && source.cache->Lookup(*key, out)) return {.ok = true};
  ThumbnailResult result = source.read(path, max_side, out);
  // Failures are not stored, so an unreadable picture is tried again at the next request.
  if (result && key) source.cache->Store(*key, out);
  return result;
}

ThumbnailPool* shared_pool = nullptr;

void StopSharedPool() {
  delete shared_pool;
  shared_pool = nullptr;
}

}  // namespace

ThumbnailResult ReadThumbnail(const std::string& path, int max_side, Bitmap& out) {
  return LoadThumbnail(path, max_side, out);
}

ThumbnailPool::ThumbnailPool(int readers) {
  for (int i = 0; i < readers; ++i) threads_.emplace_back([this] { Work(); });
}

ThumbnailPool::~ThumbnailPool() {
  {
    // Set under the lock, so that a reader between its check and its sleep cannot miss the
    // wake-up. The joins wait until the lock is released, since readers need it to see closing_.
    std::lock_guard lock(mutex_);
    closing_ = true;
    for (const RequesterHandle& requester : turns_) DropWaiting(*requester);
    turns_.clear();
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

ThumbnailPool& ThumbnailPool::Shared() {
  if (!shared_pool) {
    shared_pool = new ThumbnailPool(ReadersForThisMachine());
    // The threads are joined with the application, after every window has gone.
    qAddPostRoutine(StopSharedPool);
  }
  return *shared_pool;
}

int ThumbnailPool::ReadersForThisMachine() {
  // hardware_concurrency() may return 0 when the count is unknown: that gives 2 - 1 = 1 reader,
  // while 8 cores give 7.
  return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()) - 1);
}

std::int64_t ThumbnailPool::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

ThumbnailPool::RequesterHandle ThumbnailPool::Join(int max_side, ThumbnailSource source,
                                                   Delivery deliver) {
  return std::make_shared<Requester>(
      Requester{max_side, std::move(source), std::move(deliver), {}, 0});
}

void ThumbnailPool::Queue(const RequesterHandle& requester, const QStringList& paths) {
  // A requester without paths must stay out of turns_, because Work takes the front of its line
  // unchecked.
  if (paths.isEmpty()) return;
  {
    std::lock_guard lock(mutex_);
    // One with paths still waiting has its place already; a second entry could outlast its paths.
    if (requester->waiting.empty()) turns_.push_back(requester);
    requester->waiting.insert(requester->waiting.end(), paths.begin(), paths.end());
  }
  wake_.notify_all();
}

void ThumbnailPool::Prioritise(const RequesterHandle& requester, const QStringList& paths) {
  const QSet<QString> first(paths.begin(), paths.end());
  std::lock_guard lock(mutex_);
  // Stable, so both groups keep their queued order: a, b, c, d with d and b asked for becomes b,
  // d, a, c. Paths that are not waiting are ignored.
  std::stable_partition(requester->waiting.begin(), requester->waiting.end(),
                        [&](const QString& path) { return first.contains(path); });
}

void ThumbnailPool::Forget(const RequesterHandle& requester) {
  std::lock_guard lock(mutex_);
  // Raised even when nothing waits, as the last path may already be with a reader.
  ++requester->generation;
  if (requester->waiting.empty()) return;
  DropWaiting(*requester);
  std::erase(turns_, requester);
}

void ThumbnailPool::DropWaiting(Requester& requester) {
  dropped_ += static_cast<std::int64_t>(requester.waiting.size());
  requester.waiting.clear();
}

void ThumbnailPool::Work() {
  LowerThisThreadsPriority();
  for (;;) {
    RequesterHandle requester;
    QString path;
    int generation;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !turns_.empty(); });
      if (closing_) return;
      requester = std::move(turns_.front());
      turns_.pop_front();
      path = std::move(requester->waiting.front());
      requester->waiting.pop_front();
      // Each list reads one picture a turn, so an open dialog is not stuck behind a large
      // folder in the window.
      if (!requester->waiting.empty()) turns_.push_back(requester);
      generation = requester->generation;
    }
    Bitmap bitmap;
    const ThumbnailResult read =
        Read(requester->source, path.toStdString(), requester->max_side, bitmap);
    // The posted handle keeps the requester alive even if its list has let go of it meanwhile.
    mailbox_.Post([this, requester = std::move(requester), generation, path = std::move(path),
                   thumbnail = read ? ToQImage(bitmap) : QImage(),
                   reason = QString::fromStdString(read.reason)] {
      Deliver(requester, generation, path, thumbnail, reason);
    });
  }
}

void ThumbnailPool::Deliver(const RequesterHandle& requester, int generation, const QString& path,
                            const QImage& thumbnail, const QString& reason) {
  {
    std::lock_guard lock(mutex_);
    if (generation != requester->generation) return;
  }
  // Called without the lock, so that the callback may itself call Queue or Forget, which take the
  // same non-recursive mutex.
  requester->deliver(path, thumbnail, reason);
}

}  // namespace zelu::gui
