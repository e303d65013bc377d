/*
 * Shows a FolderModel as a tree with one selectable folder and reports moves of the selection
 * through FolderChanged. BrowseTo picks a root, walks the model down by folder names and only then
 * moves the selection, so a failed walk leaves it alone. roots_ has to match the model's top rows
 * in order, because an index into the one is used as a row of the other.
 */
#include "gui/browse/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>

#include "gui/browse/folder_model.h"

namespace zelu::gui {

namespace {

QStringList RootFolders() {
  const QString home = QDir::homePath();
  QStringList roots{home};
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // A desktop path equal to home would give the same root twice.
  if (!desktop.isEmpty() && desktop != home && QFileInfo(desktop).isDir()) roots << desktop;
  roots << QDir::rootPath();
  return roots;
}

bool IsWithin(const QString& path, const QString& folder) {
  if (path == folder) return true;
  // The slash keeps /home/u2 from counting as inside /home/u; "/" already ends in one.
  return path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

}  // namespace

FolderTree::FolderTree(QWidget* parent)
    : QTreeView(parent), roots_(RootFolders()), model_(new FolderModel(roots_, this)) {
  setModel(model_);
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void FolderTree::SetRoots(const QStringList& roots) {
  roots_ = roots;
  model_->SetRoots(roots_);
  // Resetting the model drops the current index without a call to currentChanged, so listeners are
  // told here.
  emit FolderChanged(CurrentFolder());
}

bool FolderTree::BrowseTo(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) return false;
  const QString path = QDir::cleanPath(info.absoluteFilePath());
  // The nearest root holds it: the desktop before home before "/".
  int root = -1;
  // Of the roots that hold the path the longest wins: /home/u/Desktop/a goes under
  // /home/u/Desktop, not /home/u.
  for (int row = 0; row < roots_.size(); ++row)
    if (IsWithin(path, roots_[row]) && (root < 0 || roots_[row].size() > roots_[root].size()))
      root = row;
  if (root < 0) return false;
  QModelIndex index = model_->index(root, 0);
  // Under the root /home/u, /home/u/a/b leaves "/a/b" and the steps a, b; the empty part before
  // the first slash is skipped. A folder the model leaves out, such as a hidden one, ends the walk
  // with false.
  for (const QString& name : path.mid(roots_[root].size()).split('/', Qt::SkipEmptyParts)) {
    const QModelIndex child = model_->ChildNamed(index, name);
    if (!child.isValid()) return false;
    index = child;
  }
  // Opens the ancestors but not the folder itself.
  for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) expand(above);
  setCurrentIndex(index);
  scrollTo(index);
  return true;
}

QString FolderTree::CurrentFolder() const { return model_->PathOf(currentIndex()); }

void FolderTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  emit FolderChanged(model_->PathOf(current));
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
  // Nothing in the tree is ever deleted.
  if (event->key() == Qt::Key_Delete) return event->accept();
  if (event->key() == Qt::Key_F5) {
    model_->Reread();
    return event->accept();
  }
  QTreeView::keyPressEvent(event);
}

}  // namespace zelu::gui
