#include "gui/browse/to_process_view.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "gui/browse/icon_list.h"

namespace zelu::gui {

namespace {

QStringList LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) paths << url.toLocalFile();
  return paths;
}

// Only local files are taken; anything else is refused at once.
bool AcceptLocalFiles(QDropEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return false;
  }
  event->acceptProposedAction();
  return true;
}

}  // namespace

ToProcessView::ToProcessView(QWidget* parent) : QListWidget(parent) {
  SetUpIconList(this, kThumbnail, false);
  setFrameShape(QFrame::StyledPanel);
  // After the set-up: a static list turns drops off.
  setDragDropMode(QAbstractItemView::DropOnly);
  viewport()->setAcceptDrops(true);
}

void ToProcessView::dragEnterEvent(QDragEnterEvent* event) { AcceptLocalFiles(event); }

void ToProcessView::dragMoveEvent(QDragMoveEvent* event) { AcceptLocalFiles(event); }

void ToProcessView::dropEvent(QDropEvent* event) {
  if (AcceptLocalFiles(event)) emit FilesDropped(LocalFiles(event->mimeData()));
}

}  // namespace zelu::gui
