/*
 * Keeps a lazily filled tree of folders in step with the disk. An item starts unread; fetchMore
 * marks it read, hands its path to the watcher and lists its subfolders. A change on disk then
 * comes back through FolderChanged to ReadAgain, which patches the rows instead of rebuilding
 * them. The read mark ties this together: it decides whether an item can still be fetched and
 * whether a change concerns it.
 */
#include "gui/browse/folder_model.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QSet>

namespace zelu::gui {

namespace {

enum FolderRole {
  kPathRole = Qt::UserRole,
  kReadRole  // set once the subfolders are in the model
};

QFileInfoList SubfoldersOf(const QString& path) {
  // Without QDir::Hidden the listing leaves hidden folders out. The first read and the later ones
  // share this order, which ReadAgain relies on when it compares rows.
  return QDir(path).entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives,
                                  QDir::Name | QDir::IgnoreCase);
}

QStandardItem* FolderItem(const QString& caption, const QString& path) {
  static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
  auto* item = new QStandardItem(icon, caption);
  item->setEditable(false);
  item->setData(path, kPathRole);
  return item;
}

}  // namespace

FolderModel::FolderModel(const QStringList& roots, QObject* parent)
    : QStandardItemModel(parent), watcher_(new QFileSystemWatcher(this)) {
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderModel::FolderChanged);
  SetRoots(roots);
}

void FolderModel::SetRoots(const QStringList& roots) {
  // Checked first because removePaths warns when it is given an empty list.
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  clear();
  for (const QString& root : roots) {
    // dirName is empty for "/", so that root shows its path instead.
    const QString caption = root == QDir::rootPath() ? root : QDir(root).dirName();
    appendRow(FolderItem(caption, root));
  }
}

QString FolderModel::PathOf(const QModelIndex& index) const {
  return index.data(kPathRole).toString();
}

QModelIndex FolderModel::ChildNamed(const QModelIndex& parent, const QString& name) {
  // Reads a folder nobody has opened yet, so a path can be followed down before the view expands
  // it.
  if (canFetchMore(parent)) fetchMore(parent);
  for (int row = 0; row < rowCount(parent); ++row) {
    const QModelIndex child = index(row, 0, parent);
    if (child.data(Qt::DisplayRole).toString() == name) return child;
  }
  return {};
}

bool FolderModel::hasChildren(const QModelIndex& parent) const {
  return canFetchMore(parent) || QStandardItemModel::hasChildren(parent);
}

bool FolderModel::canFetchMore(const QModelIndex& parent) const {
  // The invisible top item is never fetched, since SetRoots fills that level.
  return parent.isValid() && !parent.data(kReadRole).toBool();
}

void FolderModel::fetchMore(const QModelIndex& parent) {
  QStandardItem* folder = itemFromIndex(parent);
  if (!folder) return;
  // Set even when no subfolder follows: an empty folder then counts as read, and hasChildren stops
  // promising children.
  folder->setData(true, kReadRole);
  watcher_->addPath(PathOf(parent));
  QList<QStandardItem*> items;
  for (const QFileInfo& subfolder : SubfoldersOf(PathOf(parent)))
    items << FolderItem(subfolder.fileName(), subfolder.absoluteFilePath());
  folder->appendRows(items);
}

void FolderModel::Reread() {
  for (int row = 0; row < rowCount(); ++row)
    for (QStandardItem* folder : ReadItems(item(row))) ReadAgain(folder);
}

void FolderModel::ReadAgain(QStandardItem* folder) {
  const QFileInfoList subfolders = SubfoldersOf(folder->data(kPathRole).toString());
  QSet<QString> names;
  for (const QFileInfo& subfolder : subfolders) names.insert(subfolder.fileName());
  // Backwards, so that removing a row does not shift those still to be checked.
  for (int row = folder->rowCount() - 1; row >= 0; --row) {
    if (names.contains(folder->child(row)->text())) continue;
    Forget(folder->child(row));
    folder->removeRow(row);
  }
  // The rows left keep the folders' order, so each new one goes where the first row differs.
  for (int row = 0; row < subfolders.size(); ++row) {
    const QString name = subfolders[row].fileName();
    // With rows a, c and folders a, b, c on disk, row 0 matches, row 1 shows c where b is due and
    // gets b inserted, and row 2 then matches c.
    if (row < folder->rowCount() && folder->child(row)->text() == name) continue;
    folder->insertRow(row, FolderItem(name, subfolders[row].absoluteFilePath()));
  }
}

void FolderModel::FolderChanged(const QString& path) {
  // A folder can show twice, under home and under "/".
  for (int row = 0; row < rowCount(); ++row)
    for (QStandardItem* folder : ReadItems(item(row)))
      if (folder->data(kPathRole).toString() == path) ReadAgain(folder);
}

QList<QStandardItem*> FolderModel::ReadItems(QStandardItem* item) const {
  QList<QStandardItem*> read;
  // Stops at an unread item, since nothing has been put under it yet.
  if (!item->data(kReadRole).toBool()) return read;
  read << item;
  for (int row = 0; row < item->rowCount(); ++row) read << ReadItems(item->child(row));
  return read;
}

void FolderModel::Forget(QStandardItem* item) {
  QStringList paths;
  for (const QStandardItem* folder : ReadItems(item)) paths << folder->data(kPathRole).toString();
  if (!paths.isEmpty()) watcher_->removePaths(paths);
}

}  // namespace zelu::gui
