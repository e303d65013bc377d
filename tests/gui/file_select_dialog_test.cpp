// The file-select dialog on the offscreen platform, its widgets found by name: the type
// box and what it lists, ticks and the single choice, the answer, and what it keeps in
// Korsoft.ini between openings.
#include "gui/browse/file_select_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <memory>

#include "action_icons.h"
#include "dialog_testing.h"
#include "engine/core/ini_file.h"
#include "gui/browse/folder_tree.h"
#include "gui/context/app_context.h"
#include "recording_boxes.h"
#include "test_pictures.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::OnNextModal;

constexpr QSize kThumbnail(96, 80);

// Googletest builds a new fixture for each test, so folders and settings written by one test do
// not reach the next.
class FileSelectDialogTest : public ::testing::Test {
 protected:
  FileSelectDialogTest() {
    fs::create_directories(dir_.File("settings"));
    for (const char* folder : {"pictures", "album", "capture/sub", "icons", "import"})
      fs::create_directories(dir_.File(folder));
    // CaptureFolder is stored with a trailing slash on purpose of comparison: the tree must report
    // its root as the plain path without it.
    zelu::test::WriteBytes(dir_.File("settings/Korsoft.ini"),
                           "[Zelu]\nAlbumFolder=" + dir_.File("album") + "\nCaptureFolder=" +
                               dir_.File("capture") + "/\nIconGetFolder=" + dir_.File("icons") +
                               "\nImportFolder=" + dir_.File("import") + "\n");
    // Comes last, once the folders and the ini file that the settings argument leads to are on
    // disk.
    context_ = AppContext::Start({"zelu-batch-gui", "--settings", Path("settings")});
  }

  QString Path(const std::string& name) const { return QString::fromStdString(dir_.File(name)); }

  // Four PNGs p0 to p3 and a text file in the pictures folder.
  void WritePictures() {
    for (int i = 0; i < 4; ++i)
      zelu::test::WriteTestPng(dir_.File("pictures/p" + std::to_string(i) + ".png"), 40, 30, i);
    // The odd one out: a listing of pictures only has to leave it out.
    zelu::test::WriteBytes(dir_.File("pictures/notes.txt"), "x");
  }

  // Shows the dialog without a modal loop, so the call returns at once and the caller owns the
  // dialog. In these tests kind 2 lists pictures only, kind 1 also offers the Flash type, and kind
  // 0 lists other files as well. An empty start lets the stored folder decide.
  std::unique_ptr<FileSelectDialog> Open(const QString& start, bool multiple, int kind) {
    auto dialog = std::make_unique<FileSelectDialog>(start, multiple, kThumbnail, kind, context_);
    dialog->show();
    return dialog;
  }

  // Reads the model rather than the screen, so the names come in list order, including rows
  // scrolled out of sight.
  static QStringList Listed(const QWidget& dialog) {
    const QAbstractItemModel* model = Child<QListView>(dialog, "FileList").model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
      names << model->index(row, 0).data().toString();
    return names;
  }

  // Adds the row to the selection without clearing it, so repeated calls accumulate. Going through
  // the selection model bypasses the view's selection mode, which lets the single choice tests
  // select two rows.
  static void Select(QWidget& dialog, int row) {
    QListView& list = Child<QListView>(dialog, "FileList");
    list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select);
  }

  std::string Stored(const char* key) const {
    // Loads the file anew on each call, so the tests see what was really saved to disk and not a
    // copy held by the context.
    IniFile ini(dir_.File("settings/Korsoft.ini"));
    EXPECT_TRUE(ini.Load());
    return ini.ReadString("Zelu", key, "(none)");
  }

  // Declared first because the constructor fills it before starting the context; members are
  // destroyed in reverse order, so the context goes before the folder it works in.
  zelu::test::ScratchFolder dir_;
  test::RecordingBoxes boxes_;
  AppContext context_;
};

// The folder picker is Qt's: its settings file goes to the settings folder, not ~/.config.
TEST_F(FileSelectDialogTest, QtsOwnSettingsStayInTheSettingsFolder) {
  // Asks Qt where it would keep the settings under this name. The slash in the comparison keeps a
  // sibling folder whose name merely begins with "settings" from matching.
  const QSettings qt_settings(QSettings::UserScope, QStringLiteral("QtProject"));
  EXPECT_TRUE(qt_settings.fileName().startsWith(Path("settings") + "/"))
      << qt_settings.fileName().toStdString();
}

TEST_F(FileSelectDialogTest, CaptionsAndTypeBoxByListingKind) {
  auto pictures_only = Open({}, true, 2);
  EXPECT_EQ(pictures_only->windowTitle(), "文件选择 -- 选择框中打勾的文件为选中文件");
  const QComboBox& types = Child<QComboBox>(*pictures_only, "cbFilter");
  EXPECT_EQ(types.count(), 44);
  EXPECT_EQ(types.currentIndex(), 0);
  EXPECT_EQ(types.itemText(0), "所有图片");
  EXPECT_EQ(types.findText("Flash(*.swf)"), -1);
  EXPECT_TRUE(Child<QPushButton>(*pictures_only, "BtnSelInvert").isVisible());
  test::ExpectNoClippedCaption(*pictures_only);

  auto with_movies = Open({}, false, 1);
  EXPECT_EQ(with_movies->windowTitle(), "文件选择");
  // One type more than the 44 of the pictures-only listing, and it sits at position 25 rather than
  // at the end, so an index that high depends on the listing kind.
  EXPECT_EQ(Child<QComboBox>(*with_movies, "cbFilter").count(), 45);
  EXPECT_EQ(Child<QComboBox>(*with_movies, "cbFilter").itemText(25), "Flash(*.swf)");
  // isVisible is false for any child of a dialog that is not shown, so these checks mean something
  // only because Open has called show.
  for (const char* hidden : {"BtnSelAll", "BtnSelNone", "BtnSelInvert"})
    EXPECT_FALSE(Child<QPushButton>(*with_movies, hidden).isVisible()) << hidden;
  EXPECT_FALSE(Child<QToolButton>(*with_movies, "tBtnNetNeighbor").isVisible());
}

TEST_F(FileSelectDialogTest, EveryShownToolButtonHasItsPicture) {
  auto dialog = Open({}, true, 2);
  const auto& bar = Child<QToolBar>(*dialog, "ToolBar1");
  int shown = 0;
  for (QAction* action : bar.actions()) {
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action));
    // Skips separators, whose widget is not a tool button, and hidden actions such as the network
    // one.
    if (!button || !action->isVisible()) continue;
    test::ExpectActionIcon(button->icon(), button->objectName().toStdString());
    ++shown;
  }
  // 桌面, 我的电脑, 本地相册, 我的分区 and 查看方式.
  EXPECT_EQ(shown, 5);
}

TEST_F(FileSelectDialogTest, TheTypeBoxFiltersByExtensionText) {
  // A folder whose name ends like a picture: it must stay out of the listing under each type tried
  // below.
  fs::create_directories(dir_.File("pictures/folder.jpg"));
  for (const char* name : {"a.jp", "b.png", "README"})
    zelu::test::WriteBytes(dir_.File(std::string("pictures/") + name), "x");
  auto dialog = Open(Path("pictures"), false, 0);
  // README comes first, which fits a case-sensitive order: 'R' is 82 and 'a' is 97.
  EXPECT_EQ(Listed(*dialog), (QStringList{"README", "a.jp", "b.png"}));
  QComboBox& types = Child<QComboBox>(*dialog, "cbFilter");
  types.setCurrentIndex(2);  // JPEG: ".jp" is part of its pattern text
  // The extension is looked up as part of the pattern text, so a.jp passes without being a full
  // JPEG extension, while README, which has none, drops out.
  EXPECT_EQ(Listed(*dialog), QStringList{"a.jp"});
  types.setCurrentIndex(9);  // PNG
  EXPECT_EQ(Listed(*dialog), QStringList{"b.png"});
  types.setCurrentIndex(0);
  EXPECT_EQ(Listed(*dialog).size(), 3);
}

TEST_F(FileSelectDialogTest, PicturesOnlyWithPicturesKind) {
  WritePictures();
  auto dialog = Open(Path("pictures"), true, 2);
  EXPECT_EQ(Listed(*dialog), (QStringList{"p0.png", "p1.png", "p2.png", "p3.png"}));
  EXPECT_EQ(Child<FolderTree>(*dialog, "VET").CurrentFolder(), Path("pictures"));
}

TEST_F(FileSelectDialogTest, OkWithNothingChosenSaysSoAndStaysOpen) {
  WritePictures();
  bool still_open = false;
  OnNextModal([&](QWidget& dialog) {
    // With nothing chosen OK must not close the dialog, so the lambda has to cancel it afterwards;
    // otherwise SelectFiles would not return.
    Child<QPushButton>(dialog, "BtnOK").click();
    still_open = dialog.isVisible();
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  EXPECT_EQ(SelectFiles(Path("pictures"), true, kThumbnail, 2, context_), std::nullopt);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(boxes_.title_boxes, std::vector<QString>{"请至少选择一个文件！"});
}

TEST_F(FileSelectDialogTest, MultipleChoiceGivesTheTickedFilesInListOrder) {
  WritePictures();
  QString memo;
  QString count;
  OnNextModal([&](QWidget& dialog) {
    // Row 3 is selected before row 1, yet the result is p1 then p3: the order comes from the rows,
    // not from the sequence of selecting.
    Select(dialog, 3);
    Select(dialog, 1);
    // Memo and count are copied out before OK, while the dialog is still there to be read.
    memo = Child<QPlainTextEdit>(dialog, "MemoSelect").toPlainText();
    count = Child<QLabel>(dialog, "lblSelect").text();
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  const auto chosen = SelectFiles(Path("pictures"), true, kThumbnail, 2, context_);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (QStringList{Path("pictures/p1.png"), Path("pictures/p3.png")}));
  EXPECT_EQ(memo, "p1.png\np3.png");
  EXPECT_EQ(count, "选择文件：2 个");
}

TEST_F(FileSelectDialogTest, TickButtonsAndDeselectingUnticks) {
  WritePictures();
  auto dialog = Open(Path("pictures"), true, 2);
  // Reads the check states on the items, not the selection. The cast holds only as long as
  // FileList's model is a QStandardItemModel.
  const auto ticked = [&] {
    QStringList names;
    const auto& model =
        static_cast<const QStandardItemModel&>(*Child<QListView>(*dialog, "FileList").model());
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.item(row)->checkState() == Qt::Checked) names << model.item(row)->text();
    return names;
  };
  Select(*dialog, 0);
  Select(*dialog, 2);
  EXPECT_EQ(ticked(), (QStringList{"p0.png", "p2.png"}));
  // Removing a row from the selection has to take its tick away too, leaving only p2.
  Child<QListView>(*dialog, "FileList")
      .selectionModel()
      ->select(Child<QListView>(*dialog, "FileList").model()->index(0, 0),
               QItemSelectionModel::Deselect);
  EXPECT_EQ(ticked(), QStringList{"p2.png"});
  Child<QPushButton>(*dialog, "BtnSelInvert").click();
  // Inverting the single tick on p2 among four files leaves the other three.
  EXPECT_EQ(ticked(), (QStringList{"p0.png", "p1.png", "p3.png"}));
  EXPECT_EQ(Child<QLabel>(*dialog, "lblSelect").text(), "选择文件：3 个");
  Child<QPushButton>(*dialog, "BtnSelNone").click();
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_TRUE(Child<QPlainTextEdit>(*dialog, "MemoSelect").toPlainText().isEmpty());
  Child<QPushButton>(*dialog, "BtnSelAll").click();
  EXPECT_EQ(ticked().size(), 4);
  EXPECT_EQ(dialog->ChosenFiles().size(), 4);
}

TEST_F(FileSelectDialogTest, SingleChoiceGivesTheFirstSelectedFile) {
  WritePictures();
  QString memo;
  OnNextModal([&](QWidget& dialog) {
    // Selecting row 3 and then row 2 gives p2, the topmost selected row rather than the one
    // selected first.
    Select(dialog, 3);
    Select(dialog, 2);
    memo = Child<QPlainTextEdit>(dialog, "MemoSelect").toPlainText();
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  EXPECT_EQ(SelectFiles(Path("pictures"), false, kThumbnail, 1, context_),
            QStringList{Path("pictures/p2.png")});
  // In single choice the memo shows the full path, whereas multiple choice lists bare file names.
  EXPECT_EQ(memo, Path("pictures/p2.png"));
}

TEST_F(FileSelectDialogTest, SingleChoiceDoubleClickConfirms) {
  WritePictures();
  OnNextModal([&](QWidget& dialog) {
    QListView& list = Child<QListView>(dialog, "FileList");
    // The view lays its items out lazily; without this the rectangle of row 1 could still be empty
    // and the double click would miss it.
    list.doItemsLayout();
    test::DoubleClick(list, list.visualRect(list.model()->index(1, 0)).center());
    // If the double click fails to confirm, cancelling lets the test fail on the result instead of
    // hanging.
    if (dialog.isVisible()) Child<QPushButton>(dialog, "BtnCancel").click();
  });
  EXPECT_EQ(SelectFiles(Path("pictures"), false, kThumbnail, 1, context_),
            QStringList{Path("pictures/p1.png")});
}

TEST_F(FileSelectDialogTest, CancelAndEscapeGiveNoChoice) {
  WritePictures();
  OnNextModal([&](QWidget& dialog) {
    // A file is chosen first, so the empty answer shows that Escape discards a choice and not
    // merely that there was none.
    Select(dialog, 0);
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(SelectFiles(Path("pictures"), true, kThumbnail, 2, context_), std::nullopt);
}

TEST_F(FileSelectDialogTest, KeepsRootFolderViewAndWidthForTheNextOpening) {
  int left_width = 0;
  OnNextModal([&](QWidget& dialog) {
    Child<QAction>(dialog, "PopMyZone").trigger();
    FolderTree& tree = Child<FolderTree>(dialog, "VET");
    EXPECT_EQ(tree.Roots(), QStringList{Path("capture")});
    EXPECT_TRUE(tree.BrowseTo(Path("capture/sub")));
    Child<QAction>(dialog, "NView4").trigger();
    left_width = Child<QWidget>(dialog, "PanelLeft").width();
    // Cancelled on purpose: what is stored must not depend on the dialog being accepted.
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  EXPECT_EQ(SelectFiles({}, true, kThumbnail, 2, context_), std::nullopt);
  EXPECT_EQ(Stored("SelFileType"), "5");
  EXPECT_EQ(Stored("SelFileFolder"), dir_.File("capture/sub"));
  EXPECT_EQ(Stored("SelFileView"), "4");
  EXPECT_EQ(Stored("SelFileLeft"), std::to_string(left_width));
  // Saving must leave keys the dialog did not change as they were.
  EXPECT_EQ(Stored("AlbumFolder"), dir_.File("album"));

  // Opened with another choice mode and listing kind, which shows that the stored place and layout
  // are shared between them. View 4 comes back as the visible FileListReport.
  auto again = Open({}, false, 1);
  const FolderTree& tree = Child<FolderTree>(*again, "VET");
  EXPECT_EQ(tree.Roots(), QStringList{Path("capture")});
  EXPECT_EQ(tree.CurrentFolder(), Path("capture/sub"));
  EXPECT_TRUE(Child<QTreeView>(*again, "FileListReport").isVisible());
  EXPECT_EQ(Child<QWidget>(*again, "PanelLeft").width(), left_width);
}

TEST_F(FileSelectDialogTest, StoredKindsOfTheOtherRoots) {
  struct Case {
    const char* control;
    const char* kind;
  } const cases[] = {{"PopMyZone1", "6"}, {"PopMyZone2", "7"}};
  for (const Case& c : cases) {
    // Each dialog opens on the root kind the previous one stored, so the trigger has to replace it
    // and not just set it from a clean state.
    auto dialog = Open({}, false, 1);
    Child<QAction>(*dialog, c.control).trigger();
    dialog->accept();  // closing stores, whatever the answer
    EXPECT_EQ(Stored("SelFileType"), c.kind) << c.control;
  }
  auto album = Open({}, false, 1);
  Child<QToolButton>(*album, "tBtnLocalAlbum").click();
  EXPECT_EQ(Child<FolderTree>(*album, "VET").CurrentFolder(), Path("album"));
  // Rejected here, accepted in the loop above: both ways of closing store the kind.
  album->reject();
  EXPECT_EQ(Stored("SelFileType"), "4");
  EXPECT_EQ(Stored("SelFileFolder"), dir_.File("album"));

  auto drives = Open({}, false, 1);
  Child<QToolButton>(*drives, "tBtnMyComputer").click();
  // value(0) gives an empty string when there are no roots, so that case fails the comparison
  // instead of reading out of range.
  EXPECT_EQ(Child<FolderTree>(*drives, "VET").Roots().value(0), "/");
  drives->reject();
  EXPECT_EQ(Stored("SelFileType"), "2");
}

TEST_F(FileSelectDialogTest, AStoredFolderThatIsGoneIsIgnoredWithItsRoot) {
  zelu::test::WriteBytes(dir_.File("settings/Korsoft.ini"),
                         "[Zelu]\nSelFileType=5\nSelFileFolder=" + dir_.File("gone") + "\n");
  // Kind 5 stands for the capture root, but since the stored folder does not exist the kind is
  // dropped along with it and the dialog opens at the home folder.
  auto dialog = Open({}, false, 1);
  const FolderTree& tree = Child<FolderTree>(*dialog, "VET");
  EXPECT_EQ(tree.CurrentFolder(), QDir::homePath());
  EXPECT_NE(tree.Roots(), QStringList{Path("capture")});
}

}  // namespace
}  // namespace zelu::gui
