/*
 * Keeps two process-wide slots, one for picking a single file and one for picking several
 * pictures, and passes each request to the function in its slot. The setters replace those
 * functions, and the factories make ones that open the file-select dialog.
 */
#include "gui/browse/file_pick.h"

#include <utility>

#include "gui/browse/file_select_dialog.h"
#include "gui/context/app_context.h"

namespace zelu::gui {

namespace {

FilePick& PickInPlace() {
  // Created empty on first use, which PickFile reads as no pick in place.
  static FilePick pick;
  return pick;
}

PicturesPick& PicturesPickInPlace() {
  static PicturesPick pick;
  return pick;
}

QSize ThumbnailSize(const AppContext& context) {
  const ThumbnailBox box = context.registry.thumbnail_size;
  return QSize(box.width, box.height);
}

}  // namespace

std::optional<QString> PickFile(QWidget* parent) {
  if (!PickInPlace()) return std::nullopt;
  return PickInPlace()(parent);
}

void SetFilePick(FilePick pick) { PickInPlace() = std::move(pick); }

FilePick FileSelectPick(const AppContext& context) {
  // Holds a reference and reads the thumbnail size at each call, so a size changed in context
  // counts from the next pick on.
  return [&context](QWidget* parent) -> std::optional<QString> {
    const std::optional<QStringList> chosen =
        SelectFiles(QString(), false, ThumbnailSize(context), kListPicturesAndMovies, context,
                    parent);
    // The emptiness test also guards front(), which needs at least one entry.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen->front().trimmed();
  };
}

std::optional<QStringList> PickPictures(QWidget* parent) {
  if (!PicturesPickInPlace()) return std::nullopt;
  return PicturesPickInPlace()(parent);
}

void SetPicturesPick(PicturesPick pick) { PicturesPickInPlace() = std::move(pick); }

PicturesPick FileSelectPicturesPick(const AppContext& context) {
  return [&context](QWidget* parent) {
    return SelectFiles(QString(), true, ThumbnailSize(context), kListPictures, context, parent);
  };
}

}  // namespace zelu::gui
