#include "gui/browse/folder_model.h"

#include <QDir>
#include <QFileIconProvider>

namespace zelu::gui {

namespace {

enum FolderRole {
  kPathRole = Qt::UserRole,
  kReadRole  // set once the subfolders are in the model
};

QStandardItem* FolderItem(const QString& caption, const QString& path) {
  static const QIcon icon = QFileIconProvider().icon(QFileIconProvider::Folder);
  auto* item = new QStandardItem(icon, caption);
  item->setEditable(false);
  item->setData(path, kPathRole);
  return item;
}

}  // namespace

FolderModel::FolderModel(const QStringList& roots, QObject* parent) : QStandardItemModel(parent) {
  SetRoots(roots);
}

void FolderModel::SetRoots(const QStringList& roots) {
  clear();
  for (const QString& root : roots) {
    const QString caption = root == QDir::rootPath() ? root : QDir(root).dirName();
    appendRow(FolderItem(caption, root));
  }
}

QString FolderModel::PathOf(const QModelIndex& index) const {
  return index.data(kPathRole).toString();
}

QModelIndex FolderModel::ChildNamed(const QModelIndex& parent, const QString& name) {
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
  return parent.isValid() && !parent.data(kReadRole).toBool();
}

void FolderModel::fetchMore(const QModelIndex& parent) {
  QStandardItem* folder = itemFromIndex(parent);
  if (!folder) return;
  folder->setData(true, kReadRole);
  const QFileInfoList subfolders =
      QDir(PathOf(parent))
          .entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives,
                         QDir::Name | QDir::IgnoreCase);
  QList<QStandardItem*> items;
  for (const QFileInfo& subfolder : subfolders)
    items << FolderItem(subfolder.fileName(), subfolder.absoluteFilePath());
  folder->appendRows(items);
}

}  // namespace zelu::gui
