#include "gui/browse/thumbnail_feeder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QSet>
#include <algorithm>

#include "engine/formats/thumbnail_cache.h"
#include "engine/formats/thumbnail_loader.h"
#include "gui/browse/bitmap_image.h"

namespace zelu::gui {

namespace {

// Browsing must not slow down a run or the window: the readers yield to both.
void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10); }

}  // namespace

bool ReadThumbnail(const std::string& path, int max_side, Bitmap& out) {
  return static_cast<bool>(LoadThumbnail(path, max_side, out));
}

ThumbnailFeeder::ThumbnailFeeder(int max_side, QObject* parent, ThumbnailSource source)
    : QObject(parent), max_side_(max_side), source_(std::move(source)) {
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

void ThumbnailFeeder::Prioritise(const QStringList& paths) {
  const QSet<QString> first(paths.begin(), paths.end());
  std::lock_guard lock(mutex_);
  std::stable_partition(jobs_.begin(), jobs_.end(),
                        [&](const Job& job) { return first.contains(job.path); });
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

bool ThumbnailFeeder::Read(const std::string& path, Bitmap& out) {
  const std::optional<ThumbnailKey> key =
      source_.cache ? ThumbnailKey::Of(path, max_side_) : std::nullopt;
  if (key && source_.cache->Lookup(*key, out)) return true;
  if (!source_.read(path, max_side_, out)) return false;
  if (key) source_.cache->Store(*key, out);
  return true;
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
    if (!Read(job.path.toStdString(), bitmap)) continue;
    mailbox_.Post([this, path = std::move(job.path), thumbnail = ToQImage(bitmap),
                   generation = job.generation] {
      if (Current(generation)) emit Loaded(path, thumbnail);
    });
  }
}

}  // namespace zelu::gui
