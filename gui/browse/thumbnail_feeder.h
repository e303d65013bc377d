// One list's thumbnails: asked of the window's reader pool, through the disk cache when
// there is one, and handed to the UI thread one by one.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>

#include "gui/browse/thumbnail_pool.h"

namespace zelu::gui {

class ThumbnailFeeder : public QObject {
  Q_OBJECT

 public:
  // max_side: the thumbnails fit a max_side x max_side square of the screen's logical
  // pixels; they are read in pixels of ThumbnailRatio().
  explicit ThumbnailFeeder(int max_side, QObject* parent = nullptr, ThumbnailSource source = {});
  // Drops this list's reads; a read under way is not waited for.
  ~ThumbnailFeeder() override;

  // Queues the thumbnails of paths after those still waiting.
  void Load(const QStringList& paths);
  // Moves the waiting thumbnails of paths, those the user sees, ahead of the others.
  void Prioritise(const QStringList& paths);
  // Drops the thumbnails still waiting or on their way: their list has changed.
  void Forget();

 signals:
  // A thumbnail for path, on the UI thread.
  void Loaded(const QString& path, const QImage& thumbnail);
  // The picture at path cannot be read, for reason.
  void Failed(const QString& path, const QString& reason);

 private:
  ThumbnailPool& pool_;
  const ThumbnailPool::RequesterHandle requester_;
};

}  // namespace zelu::gui
