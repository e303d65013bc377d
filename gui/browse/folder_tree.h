// The folder tree "VET" of the main window: the home folder, the desktop and "/" as roots,
// folders only, hidden folders not shown, nothing renamed or deleted, nothing opened.
#pragma once

#include <QString>
#include <QTreeView>

namespace zelu::gui {

class FolderTree : public QTreeView {
  Q_OBJECT

 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // Selects folder and shows it, opening the tree down to it; false when it is no folder
  // (the selection then stays).
  bool BrowseTo(const QString& folder);
  // The selected folder; empty when none is selected.
  QString CurrentFolder() const;

 signals:
  // The selection moved to folder (empty: to no folder).
  void FolderChanged(const QString& folder);
};

}  // namespace zelu::gui
