/*
 * Lists paths and marks the state of the file behind each one. A drop adds nothing by itself: it
 * is only announced through FilesDropped, and entries come in through AddEntry. Each item carries
 * its state in its data roles, where the path is the key for every later check of the disk. Those
 * checks run on MarkBroken, on a tooltip and on return to the window, and all end in MarkGone,
 * which keeps flag and look in step.
 */
#include "gui/browse/to_process_view.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

#include "gui/browse/icon_list.h"
#include "gui/browse/thumbnail_delegate.h"

namespace zelu::gui {

namespace {

// Null data and data without local URLs both give an empty list, which AcceptLocalFiles takes as a
// refusal.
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
  setItemDelegate(new ThumbnailDelegate(this));
  setFrameShape(QFrame::StyledPanel);
  // After the set-up: a static list turns drops off.
  setDragDropMode(QAbstractItemView::DropOnly);
  // Drag events of a scroll area arrive at its viewport, so that widget has to accept drops as
  // well.
  viewport()->setAcceptDrops(true);
}

void ToProcessView::dragEnterEvent(QDragEnterEvent* event) { AcceptLocalFiles(event); }

void ToProcessView::dragMoveEvent(QDragMoveEvent* event) { AcceptLocalFiles(event); }

void ToProcessView::dropEvent(QDropEvent* event) {
  // A mixed drop is taken for its local part: two files and a web link give two paths.
  if (AcceptLocalFiles(event)) emit FilesDropped(LocalFiles(event->mimeData()));
}

// Passing the list as parent appends the item and gives the list ownership. Duplicates are not
// looked for, so a path added twice has two entries.
QListWidgetItem* ToProcessView::AddEntry(const QString& path) {
  auto* item = new QListWidgetItem(QFileInfo(path).fileName(), this);
  item->setData(kPathRole, path);
  item->setToolTip(path);
  return item;
}

void ToProcessView::MarkBroken(QListWidgetItem* item, const QString& reason) {
  item->setData(kReasonRole, reason);
  item->setIcon(BrokenIcon(kThumbnail, ThumbnailRatio()));
  MarkGone(item, !QFileInfo::exists(item->data(kPathRole).toString()));
}

void ToProcessView::MarkGoneEntries() {
  for (int row = 0; row < count(); ++row)
    MarkGone(item(row), !QFileInfo::exists(item(row)->data(kPathRole).toString()));
}

QString ToProcessView::TipFor(QListWidgetItem* item) {
  const QString path = item->data(kPathRole).toString();
  const QFileInfo file(path);
  MarkGone(item, !file.exists());
  if (!file.exists()) return tr("%1\n文件已不存在").arg(path);
  QStringList lines{path};
  // The header alone: formats whose size it does not tell show their bytes only.
  const QSize pixels = QImageReader(path).size();
  if (pixels.isValid())
    lines << tr("%1 × %2 像素，%3 字节").arg(pixels.width()).arg(pixels.height()).arg(file.size());
  else
    lines << tr("%1 字节").arg(file.size());
  // Reached only while the file exists; a missing one has returned above, without its stored
  // reason.
  if (const QString reason = item->data(kReasonRole).toString(); !reason.isEmpty())
    lines << tr("无法读取：%1").arg(reason);
  return lines.join('\n');
}

bool ToProcessView::viewportEvent(QEvent* event) {
  // The fresh text must be stored before the base class handles the event and shows the tip.
  if (event->type() == QEvent::ToolTip)
    if (QListWidgetItem* entry = itemAt(static_cast<QHelpEvent*>(event)->pos()))
      entry->setToolTip(TipFor(entry));
  return QListWidget::viewportEvent(event);
}

void ToProcessView::changeEvent(QEvent* event) {
  // This event also comes when the window loses activation, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MarkGoneEntries();
  QListWidget::changeEvent(event);
}

void ToProcessView::MarkGone(QListWidgetItem* item, bool gone) {
  // An item without the flag reads as false, so new entries with a present file keep their default
  // look, and repeated checks cost no repaint.
  if (item->data(kGoneRole).toBool() == gone) return;
  item->setData(kGoneRole, gone);
  QFont font = this->font();
  font.setStrikeOut(gone);
  item->setFont(font);
  item->setForeground(gone ? palette().brush(QPalette::Disabled, QPalette::Text)
                           : palette().brush(QPalette::Text));
}

}  // namespace zelu::gui
