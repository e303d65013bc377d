// The folders under a few roots, read one level at a time as the tree opens them:
// folders only, hidden ones left out, nothing editable.
#pragma once

#include <QStandardItemModel>
#include <QStringList>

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

  // A folder not read yet may have subfolders.
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
};

}  // namespace zelu::gui
