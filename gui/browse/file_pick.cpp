#include "gui/browse/file_pick.h"

#include <utility>

#include "gui/browse/file_select_dialog.h"
#include "gui/context/app_context.h"

namespace zelu::gui {

namespace {

// Lists every file that passes the picture-or-movie test.
constexpr int kPicturesAndMovies = 1;

FilePick& PickInPlace() {
  static FilePick pick;
  return pick;
}

}  // namespace

std::optional<QString> PickFile(QWidget* parent) {
  if (!PickInPlace()) return std::nullopt;
  return PickInPlace()(parent);
}

void SetFilePick(FilePick pick) { PickInPlace() = std::move(pick); }

FilePick FileSelectPick(const AppContext& context) {
  return [&context](QWidget* parent) -> std::optional<QString> {
    const ThumbnailBox box = context.registry.thumbnail_size;
    const std::optional<QStringList> chosen = SelectFiles(
        QString(), false, QSize(box.width, box.height), kPicturesAndMovies, context, parent);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen->front().trimmed();
  };
}

}  // namespace zelu::gui
