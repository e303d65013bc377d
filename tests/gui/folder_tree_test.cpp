// The folder tree: browsing to a folder, refusing what is no folder, nothing editable.
#include "gui/browse/folder_tree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <filesystem>

#include "test_support.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

TEST(FolderTree, BrowsesToAFolderAndSaysSo) {
  test::ScratchFolder scratch;
  // The capital T matters: the refusal of "one/two" below shows that names are compared with their
  // case.
  std::filesystem::create_directories(scratch.path() / "one" / "Two");
  const QString folder = QString::fromStdString((scratch.path() / "one" / "Two").string());
  FolderTree tree;
  QStringList announced;
  QObject::connect(&tree, &FolderTree::FolderChanged,
                   [&](const QString& path) { announced << path; });
  ASSERT_TRUE(tree.BrowseTo(folder));
  EXPECT_EQ(tree.CurrentFolder(), folder);
  // QList::value gives an empty string for an index out of range, so without a signal (index -1)
  // the comparison fails instead of crashing. Earlier announcements on the way to the folder are
  // tolerated.
  EXPECT_EQ(announced.value(announced.size() - 1), folder);
  EXPECT_TRUE(tree.isExpanded(tree.currentIndex().parent()));

  // A path differing only by case is another folder.
  EXPECT_FALSE(tree.BrowseTo(QString::fromStdString((scratch.path() / "one" / "two").string())));
  EXPECT_FALSE(tree.BrowseTo(folder + "/missing"));
  // The file exists, so the refusal below is about its kind and not about a missing path.
  test::WriteBytes(scratch.File("file.txt"), "x");
  EXPECT_FALSE(tree.BrowseTo(QString::fromStdString(scratch.File("file.txt"))));
  // The three refused calls must leave the earlier folder current.
  EXPECT_EQ(tree.CurrentFolder(), folder);
}

TEST(FolderTree, ShowsFoldersOnlyAndEditsNothing) {
  test::ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "shown");
  std::filesystem::create_directories(scratch.path() / ".hidden");
  // Of the three entries made here, one visible folder, one dot folder and one plain file, just
  // "shown" may become a row.
  test::WriteBytes(scratch.File("file.txt"), "x");
  FolderTree tree;
  ASSERT_TRUE(tree.BrowseTo(QString::fromStdString(scratch.path().string())));
  const QModelIndex current = tree.currentIndex();
  tree.expand(current);
  // Read straight after expand, with no wait, so the children must be in the model by then. The
  // assertion guards the index taken from row 0 below.
  ASSERT_EQ(tree.model()->rowCount(current), 1);
  const QModelIndex child = tree.model()->index(0, 0, current);
  EXPECT_EQ(child.data().toString(), "shown");
  EXPECT_FALSE(tree.model()->flags(child) & Qt::ItemIsEditable);
  // Editing is shut off on both sides: the item lacks the editable flag and the view starts no
  // editor.
  EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(tree.model()->columnCount(), 1);

  QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  // sendEvent runs the key handler before it returns and needs no focused or visible window, so
  // the disk can be checked on the next line.
  QApplication::sendEvent(&tree, &press);
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "shown"));
  EXPECT_EQ(tree.CurrentFolder(), QString::fromStdString(scratch.path().string()));
}

// Collects the display text of the folder's direct children in row order, so comparing the result
// checks the sorting as well as the names.
QStringList NamesUnder(const QTreeView& tree, const QModelIndex& folder) {
  QStringList names;
  for (int row = 0; row < tree.model()->rowCount(folder); ++row)
    names << tree.model()->index(row, 0, folder).data().toString();
  return names;
}

TEST(FolderTree, FoldersMadeRemovedAndRenamedShowAndTheOpenedOnesStay) {
  test::ScratchFolder scratch;
  // "b/inner" makes two levels at once; "inner" is there so that b has something to show when it
  // is opened.
  for (const char* folder : {"b/inner", "d"})
    std::filesystem::create_directories(scratch.path() / folder);
  const QString b = QString::fromStdString((scratch.path() / "b").string());
  FolderTree tree;
  ASSERT_TRUE(tree.BrowseTo(b));
  tree.expand(tree.currentIndex());
  // Persistent, because rows come and go below while this index is kept; the model keeps such an
  // index up to date, whereas a plain QModelIndex may go stale once the model changes.
  const QPersistentModelIndex top = tree.currentIndex().parent();
  // The parentheses keep the comma inside the braces from splitting the macro's arguments.
  ASSERT_EQ(NamesUnder(tree, top), (QStringList{"b", "d"}));

  // "a" sorts before "b" and moves it from row 0 to row 1, so a selection tied to the row number
  // would now be on the wrong folder.
  std::filesystem::create_directory(scratch.path() / "a");
  ASSERT_TRUE(WaitUntil([&] { return NamesUnder(tree, top) == QStringList({"a", "b", "d"}); }));
  // The new name sorts into the same last place, so the list changes in one name.
  std::filesystem::rename(scratch.path() / "d", scratch.path() / "c");
  ASSERT_TRUE(WaitUntil([&] { return NamesUnder(tree, top) == QStringList({"a", "b", "c"}); }));
  // A change one level deeper, inside the opened b itself. The index is fetched anew on each try,
  // as b's row has moved.
  std::filesystem::create_directory(scratch.path() / "b" / "new");
  ASSERT_TRUE(WaitUntil([&] {
    return NamesUnder(tree, tree.currentIndex()) == QStringList({"inner", "new"});
  }));
  // Removing "a" moves b back to row 0, the opposite shift to the one above.
  std::filesystem::remove(scratch.path() / "a");
  ASSERT_TRUE(WaitUntil([&] { return NamesUnder(tree, top) == QStringList({"b", "c"}); }));
  // The selected and the opened folder are still so.
  EXPECT_EQ(tree.CurrentFolder(), b);
  EXPECT_TRUE(tree.isExpanded(tree.currentIndex()));
  EXPECT_TRUE(tree.isExpanded(top));
}

TEST(FolderTree, F5ReadsTheOpenedFoldersAgainAtOnce) {
  test::ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "b");
  FolderTree tree;
  ASSERT_TRUE(tree.BrowseTo(QString::fromStdString((scratch.path() / "b").string())));
  const QModelIndex top = tree.currentIndex().parent();
  std::filesystem::create_directory(scratch.path() / "a");
  // Before the watcher's news can arrive.
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  // Handled synchronously. No event loop runs between making "a" and the check below, so the key
  // press itself must bring the new row.
  QApplication::sendEvent(&tree, &f5);
  EXPECT_EQ(NamesUnder(tree, top), (QStringList{"a", "b"}));
  EXPECT_EQ(tree.CurrentFolder(), QString::fromStdString((scratch.path() / "b").string()));
}

TEST(FolderTree, TheRootsAreHomeAndSlash) {
  FolderTree tree;
  const QAbstractItemModel* model = tree.model();
  // A lower bound: other roots may stand between home at the first row and "/" at the last.
  ASSERT_GE(model->rowCount(), 2);
  EXPECT_EQ(model->index(model->rowCount() - 1, 0).data().toString(), "/");
  ASSERT_TRUE(tree.BrowseTo(QDir::homePath()));
  // Home can also be reached by descending from "/". Row 0 without a parent shows that the home
  // root itself was chosen.
  EXPECT_EQ(tree.currentIndex().row(), 0);
  EXPECT_FALSE(tree.currentIndex().parent().isValid());
}

TEST(FolderTree, OtherRootsHoldOnlyTheirFolders) {
  test::ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "root" / "inner");
  // This folder exists, so its refusal below comes from lying outside the root.
  std::filesystem::create_directories(scratch.path() / "beside");
  const QString root = QString::fromStdString((scratch.path() / "root").string());
  FolderTree tree;
  QStringList announced;
  QObject::connect(&tree, &FolderTree::FolderChanged,
                   [&](const QString& path) { announced << path; });
  // The signal was connected after construction, so the list records what happens from here on:
  // one announcement of an empty path, since no folder is current until BrowseTo succeeds.
  tree.SetRoots({root});
  EXPECT_EQ(tree.Roots(), QStringList{root});
  ASSERT_EQ(tree.model()->rowCount(), 1);
  EXPECT_EQ(tree.model()->index(0, 0).data().toString(), "root");
  EXPECT_EQ(tree.CurrentFolder(), "");
  EXPECT_EQ(announced, QStringList{""});
  EXPECT_FALSE(tree.BrowseTo(QString::fromStdString((scratch.path() / "beside").string())));
  ASSERT_TRUE(tree.BrowseTo(root + "/inner"));
  EXPECT_EQ(tree.CurrentFolder(), root + "/inner");
}

}  // namespace
}  // namespace zelu::gui
