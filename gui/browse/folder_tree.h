// The folder tree "VET": the home folder, the desktop and "/" as roots unless told others,
// folders only, hidden folders not shown, nothing renamed or deleted, nothing opened; the
// folders opened follow the disk, and F5 reads them again.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeView>

namespace zelu::gui {

class FolderModel;

class FolderTree : public QTreeView {
  Q_OBJECT

 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // Shows roots (full paths) at the top instead; nothing is selected then.
  void SetRoots(const QStringList& roots);
  const QStringList& Roots() const { return roots_; }
  // Selects folder and shows it, opening the tree down to it; false when it is no folder
  // or under no root (the selection then stays).
  bool BrowseTo(const QString& folder);
  // The selected folder; empty when none is selected.
  QString CurrentFolder() const;

 signals:
  // The selection moved to folder (empty: to no folder).
  void FolderChanged(const QString& folder);

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QStringList roots_;
  FolderModel* model_;
};

}  // namespace zelu::gui
