#include "browse/thumbnail_feeder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "browse/bitmap_image.h"
#include "formats/thumbnail_loader.h"

namespace zelu::gui {

namespace {

// Browsing must not slow down a run or the window: the readers yield to both.
void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }

}  // namespace

ThumbnailFeeder::ThumbnailFeeder(int max_side, QObject* parent)
    : QObject(parent), max_side_(max_side) {
  const unsigned count = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

ThumbnailFeeder::~ThumbnailFeeder() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThumbnailFeeder::Load(const QStringList& paths) {
  {
    std::lock_guard lock(mutex_);
    for (const QString& path : paths) jobs_.push_back({path, generation_});
  }
  wake_.notify_all();
}

void ThumbnailFeeder::Forget() {
  std::lock_guard lock(mutex_);
  ++generation_;
  jobs_.clear();
}

bool ThumbnailFeeder::Current(int generation) {
  std::lock_guard lock(mutex_);
  return generation == generation_;
}

void ThumbnailFeeder::Work() {
  LowerThisThreadsPriority();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
      if (closing_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Bitmap bitmap;
    if (!LoadThumbnail(job.path.toStdString(), max_side_, bitmap)) continue;
    mailbox_.Post([this, path = std::move(job.path), thumbnail = ToQImage(bitmap),
                   generation = job.generation] {
      if (Current(generation)) emit Loaded(path, thumbnail);
    });
  }
}

}  // namespace zelu::gui
