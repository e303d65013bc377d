#include "browse/thumbnail_feeder.h"

#include <QThread>

#include "browse/bitmap_image.h"
#include "formats/thumbnail_loader.h"

namespace zelu::gui {

ThumbnailFeeder::ThumbnailFeeder(int max_side, QObject* parent)
    : QObject(parent), max_side_(max_side) {
  // Browsing must not slow down a run or the window.
  pool_.setThreadPriority(QThread::LowPriority);
}

ThumbnailFeeder::~ThumbnailFeeder() {
  // Tasks post back to this object: none may outlive it.
  pool_.clear();
  pool_.waitForDone();
}

void ThumbnailFeeder::Load(const QStringList& paths) {
  for (const QString& path : paths) {
    pool_.start([this, path, max_side = max_side_, generation = generation_] {
      Bitmap bitmap;
      if (!LoadThumbnail(path.toStdString(), max_side, bitmap)) return;
      const QImage thumbnail = ToQImage(bitmap);
      QMetaObject::invokeMethod(
          this,
          [this, path, thumbnail, generation] {
            if (generation == generation_) emit Loaded(path, thumbnail);
          },
          Qt::QueuedConnection);
    });
  }
}

void ThumbnailFeeder::Forget() {
  ++generation_;
  pool_.clear();
}

}  // namespace zelu::gui
