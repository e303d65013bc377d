/*
 * Ties one list to the shared pool: its calls go straight through under the handle that Join gave
 * the constructor, and the pool's callback comes back as a Loaded or Failed signal.
 */
#include "gui/browse/thumbnail_feeder.h"

#include <cmath>

#include "gui/browse/icon_list.h"

namespace zelu::gui {

ThumbnailFeeder::ThumbnailFeeder(int max_side, QObject* parent, ThumbnailSource source)
    : QObject(parent),
      pool_(ThumbnailPool::Shared()),
      requester_(
          pool_.Join(static_cast<int>(std::lround(max_side * ThumbnailRatio())), std::move(source),
                     [this](const QString& path, const QImage& thumbnail, const QString& reason) {
                       if (thumbnail.isNull())
                         emit Failed(path, reason);
                       else
                         emit Loaded(path, thumbnail);
                     })) {}

// The callback holds a bare this; Forget outdates the results still on their way, which would
// otherwise reach a destroyed object.
ThumbnailFeeder::~ThumbnailFeeder() { pool_.Forget(requester_); }

void ThumbnailFeeder::Load(const QStringList& paths) { pool_.Queue(requester_, paths); }

void ThumbnailFeeder::Prioritise(const QStringList& paths) { pool_.Prioritise(requester_, paths); }

void ThumbnailFeeder::Forget() { pool_.Forget(requester_); }

}  // namespace zelu::gui
