// The folders under a few roots, read one level at a time as the tree opens them:
// folders only, hidden ones left out, nothing editable. Folders whose subfolders have been
// read are watched and read again when they change, keeping the items that remain.
#pragma once

#include <QStandardItemModel>
#include <QStringList>

class QFileSystemWatcher;

namespace zelu::gui {

class FolderModel : public QStandardItemModel {
  Q_OBJECT

 public:
  // roots: full paths of the top-level folders, in order.
  explicit FolderModel(const QStringList& roots, QObject* parent = nullptr);

  // Replaces the top-level folders.
  void SetRoots(const QStringList& roots);

  // The full path of the folder at index; empty for none.
  QString PathOf(const QModelIndex& index) const;
  // The subfolder of parent called name, reading parent's subfolders first when needed;
  // invalid when there is none.
  QModelIndex ChildNamed(const QModelIndex& parent, const QString& name);
  // Reads again every folder whose subfolders have been read.
  void Reread();

  // A folder not read yet may have subfolders.
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  // Folder's subfolders as they are now on disk: items of those gone go, new ones come in
  // their places, the others stay with what is under them.
  void ReadAgain(QStandardItem* folder);
  // path changed on disk: every item showing it is read again.
  void FolderChanged(const QString& path);
  // The read items at and under item, itself first.
  QList<QStandardItem*> ReadItems(QStandardItem* item) const;
  void Forget(QStandardItem* item);

  QFileSystemWatcher* watcher_;
};

}  // namespace zelu::gui
