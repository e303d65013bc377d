// The right panel: what the explorer list shows, how ticks fill the to-process list, and
// what keys, double clicks, drops and the view modes do.
#include "gui/browse/picture_lists.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <filesystem>

#include "gui/browse/explorer_rows.h"
#include "gui/browse/thumbnail_delegate.h"
#include "gui/browse/to_process_view.h"
#include "test_pictures.h"
#include "test_support.h"
#include "wait_until.h"

namespace zelu::gui {
namespace {

// Each test gets a fresh PictureLists and two scratch folders, finds the child widgets by object
// name, and acts through widgets, the model or public calls. It then reads back the model,
// ToProcess() and the count labels. Row numbers refer to the folder on show, so ShowFolder comes
// before anything that ticks or reads a row. Thumbnails and the removal after a double click
// arrive through the event loop, and those checks wait with WaitUntil; the others follow the call
// directly.
constexpr QRgb kFrameColour = qRgb(224, 224, 224);

class PictureListsTest : public ::testing::Test {
 protected:
  // Besides the three pictures to be listed, the folder gets three things that must stay out of
  // the list: a text file, a hidden picture and a picture in a subfolder. The second folder holds
  // a picture that is never among the shown rows.
  void SetUp() override {
    for (const char* name : {"a.png", "b.png", "c.png"}) test::WriteTestPng(folder_.File(name), 40, 30);
    test::WriteBytes(folder_.File("notes.txt"), "not a picture");
    test::WriteTestPng(folder_.File(".hidden.png"), 8, 8);
    std::filesystem::create_directory(folder_.path() / "sub");
    test::WriteTestPng(folder_.File("sub/d.png"), 8, 8);
    test::WriteTestPng(other_.File("x.png"), 8, 8);
  }

  QString Shown(const char* name) const { return QString::fromStdString(folder_.File(name)); }
  QString Folder() const { return QString::fromStdString(folder_.path().string()); }
  QString Other() const { return QString::fromStdString(other_.File("x.png")); }

  // A missing child is reported by its name and null is returned. The check does not end the test,
  // so callers that use the result at once rely on the child being there.
  template <typename T>
  T* Find(const char* name) {
    T* child = lists_.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QListView* Explorer() { return Find<QListView>("MyFileLB"); }
  QListWidget* ToProcessList() { return Find<QListWidget>("ListSelFile"); }
  QString LabelText(const char* name) { return Find<QLabel>(name)->text(); }
  // Sets the check state through the model, so no click position or visible window is needed, and
  // whatever listens to the model reacts as it would to a tick by the user.
  void Tick(int row, bool on) {
    Explorer()->model()->setData(Explorer()->model()->index(row, 0),
                                 on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  }
  bool Ticked(int row) {
    return Explorer()->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
  }

  test::ScratchFolder folder_;
  test::ScratchFolder other_;
  // Declared after the folders, so it is destroyed before them and the lists are gone when the
  // folders go.
  PictureLists lists_{ThumbnailBox{96, 80}};
};

TEST_F(PictureListsTest, ListsThePicturesOfTheFolderOnly) {
  lists_.ShowFolder(Folder());
  const QAbstractItemModel* model = Explorer()->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 0).data().toString(), "a.png");
  EXPECT_EQ(model->index(1, 0).data().toString(), "b.png");
  EXPECT_EQ(model->index(2, 0).data().toString(), "c.png");
  EXPECT_EQ(LabelText("lblWaitSel"), QStringLiteral("可选择图片\r\n3 张"));
  EXPECT_EQ(LabelText("lblSelCount"), QStringLiteral("待处理图片\r\n0 张"));
}

TEST_F(PictureListsTest, ReportColumnsAndDetailsText) {
  lists_.ShowFolder(Folder());
  const QAbstractItemModel* model = Explorer()->model();
  ASSERT_EQ(model->columnCount(), 4);
  const auto bytes = static_cast<qint64>(std::filesystem::file_size(folder_.File("a.png")));
  // Sizes are rounded up to whole KB: 1 byte gives (1 + 1023) / 1024 = 1, 1024 bytes still give 1,
  // and 1025 give 2.
  const QString size = QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
  const QString date =
      QFileInfo(Shown("a.png")).lastModified().toString(QStringLiteral("yyyy-MM-dd"));
  EXPECT_EQ(model->index(0, 1).data().toString(), size);
  EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("PNG 文件"));
  EXPECT_EQ(model->index(0, 3).data().toString(), date);
  EXPECT_EQ(model->index(0, 0).data(kDetailsRole).toString(), "a.png\n" + size + '\n' + date);
  EXPECT_EQ(model->index(0, 0).data(kPathRole).toString(), Shown("a.png"));
}

TEST_F(PictureListsTest, AFolderOfTextFilesListsNothing) {
  test::ScratchFolder texts;
  test::WriteBytes(texts.File("a.txt"), "text");
  lists_.ShowFolder(QString::fromStdString(texts.path().string()));
  EXPECT_EQ(Explorer()->model()->rowCount(), 0);
  EXPECT_EQ(LabelText("lblWaitSel"), QStringLiteral("可选择图片\r\n0 张"));
}

TEST_F(PictureListsTest, ATickWaitsForSynchroniseWhileTheHandlerIsOff) {
  lists_.ShowFolder(Folder());
  // With the handler off a tick changes only the model; the to-process list catches up when
  // Synchronise is called.
  lists_.SetChangeHandlerEnabled(false);
  Tick(1, true);
  EXPECT_EQ(ToProcessList()->count(), 0);
  lists_.Synchronise();
  ASSERT_EQ(ToProcessList()->count(), 1);
  EXPECT_EQ(ToProcessList()->item(0)->text(), "b.png");
  EXPECT_EQ(ToProcessList()->item(0)->data(Qt::UserRole).toString(), Shown("b.png"));
  EXPECT_EQ(LabelText("lblSelCount"), QStringLiteral("待处理图片\r\n1 张"));

  lists_.SetChangeHandlerEnabled(true);
  Tick(0, true);
  // The order is that of adding, not of the rows: "b.png" was ticked first and stays ahead of
  // "a.png".
  EXPECT_EQ(lists_.ToProcess(), (QStringList{Shown("b.png"), Shown("a.png")}));
  Tick(1, false);
  EXPECT_EQ(lists_.ToProcess(), (QStringList{Shown("a.png")}));
}

TEST_F(PictureListsTest, AddingTicksTheShownPicturesAndListsEachOnce) {
  int changes = 0;
  QObject::connect(&lists_, &PictureLists::ToProcessChanged, [&](int) { ++changes; });
  lists_.ShowFolder(Folder());
  // The folder stands for its three pictures, the text file is left out, and the picture from
  // elsewhere follows in the order given.
  lists_.AddToProcess({Folder(), Shown("notes.txt"), Other()});
  lists_.AddToProcess({Shown("a.png")});
  EXPECT_EQ(lists_.ToProcess(),
            (QStringList{Shown("a.png"), Shown("b.png"), Shown("c.png"), Other()}));
  EXPECT_TRUE(Ticked(0) && Ticked(1) && Ticked(2));
  // The first call reports once for all four pictures, not once for each tick it sets. The second
  // adds nothing new and so reports nothing.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LabelText("lblSelCount"), QStringLiteral("待处理图片\r\n4 张"));
}

TEST_F(PictureListsTest, SelectionButtonsTickAndSynchronise) {
  lists_.ShowFolder(Folder());
  lists_.AddToProcess({Other(), Shown("a.png")});
  // Only the shown rows are inverted: "a.png" loses its tick while "b.png" and "c.png" gain one.
  // The entry from the other folder has no row here and stays.
  Find<QAbstractButton>("BtnSelInvert")->click();
  EXPECT_EQ(lists_.ToProcess(), (QStringList{Other(), Shown("b.png"), Shown("c.png")}));
  EXPECT_FALSE(Ticked(0));
  Find<QAbstractButton>("BtnSelNo")->click();
  EXPECT_EQ(lists_.ToProcess(), (QStringList{Other()}));
  Find<QAbstractButton>("BtnSelAll")->click();
  // The three shown pictures and the one from the other folder, which none of the buttons touched.
  EXPECT_EQ(lists_.ToProcess().size(), 4);
}

TEST_F(PictureListsTest, RemoveSelectedDropsOtherFoldersAndUnticksTheShownOne) {
  lists_.ShowFolder(Folder());
  lists_.AddToProcess({Other(), Shown("a.png"), Shown("b.png")});
  // Entries follow the order of adding, so item 0 is the picture from the other folder and item 1
  // is "a.png". Removing the first only shortens the list; removing the second must also clear its
  // tick.
  ToProcessList()->item(0)->setSelected(true);
  ToProcessList()->item(1)->setSelected(true);
  Find<QAbstractButton>("BtnRemoveSel")->click();
  EXPECT_EQ(lists_.ToProcess(), (QStringList{Shown("b.png")}));
  EXPECT_FALSE(Ticked(0));
  EXPECT_TRUE(Ticked(1));
  EXPECT_TRUE(ToProcessList()->selectedItems().isEmpty());

  // Nothing is selected any more, so this button has to empty the whole list, and with it the tick
  // of "b.png".
  Find<QAbstractButton>("SpeedButton5")->click();
  EXPECT_TRUE(lists_.ToProcess().isEmpty());
  EXPECT_FALSE(Ticked(1));
  EXPECT_EQ(LabelText("lblSelCount"), QStringLiteral("待处理图片\r\n0 张"));
}

TEST_F(PictureListsTest, ADoubleClickRemovesOnlyWhenTimer1Fires) {
  lists_.ShowFolder(Folder());
  lists_.AddToProcess({Other()});
  lists_.resize(600, 500);
  lists_.show();
  QListWidget* list = ToProcessList();
  list->item(0)->setSelected(true);
  // Item positions are needed for the mouse events, which is why the window is sized and shown
  // first.
  const QPoint centre = list->visualItemRect(list->item(0)).center();
  QWidget* viewport = list->viewport();
  // The full sequence of a double click, as a window system would deliver it: press, release,
  // double click, release.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // The last button argument is the state after the event, so a release carries no button while
    // the presses carry the left one.
    QMouseEvent event(type, centre, viewport->mapToGlobal(centre), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  auto* timer = Find<QTimer>("Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 50);
  // No events have been processed since the timer started, so the entry must still be there; it
  // goes once the wait below lets the timer fire.
  EXPECT_EQ(list->count(), 1);
  EXPECT_TRUE(WaitUntil([&] { return list->count() == 0; }));
}

TEST_F(PictureListsTest, TheDeleteKeyChangesNothing) {
  lists_.ShowFolder(Folder());
  lists_.AddToProcess({Other(), Shown("a.png")});
  // Everything is selected first, so that a view that did react to the key would have something to
  // remove.
  ToProcessList()->selectAll();
  Explorer()->selectAll();
  // The key is sent to each view directly, so the hidden report is covered without switching to
  // it.
  for (QWidget* view : {static_cast<QWidget*>(ToProcessList()),
                        static_cast<QWidget*>(Explorer()), Find<QWidget>("MyFileLBReport")}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
  }
  EXPECT_EQ(lists_.ToProcess(), (QStringList{Other(), Shown("a.png")}));
  EXPECT_EQ(Explorer()->model()->rowCount(), 3);
  EXPECT_TRUE(std::filesystem::exists(folder_.File("a.png")));
  EXPECT_TRUE(std::filesystem::exists(other_.File("x.png")));
}

TEST_F(PictureListsTest, DroppedFilesAndFoldersAreAdded) {
  // The drag events keep only a pointer to this data, so it must outlive both of them.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Folder()), QUrl::fromLocalFile(Shown("notes.txt")),
                QUrl::fromLocalFile(Other())});
  // A drop goes where the drag was let in.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ToProcessList()->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(ToProcessList()->viewport(), &drop);
  EXPECT_EQ(lists_.ToProcess(),
            (QStringList{Shown("a.png"), Shown("b.png"), Shown("c.png"), Other()}));
}

TEST_F(PictureListsTest, ViewModesShareOneModel) {
  lists_.ShowFolder(Folder());
  auto* views = Find<QStackedWidget>("");
  auto* report = Find<QTreeView>("MyFileLBReport");
  const auto* order = qobject_cast<const QSortFilterProxyModel*>(report->model());
  ASSERT_NE(order, nullptr);
  // The report sees the explorer's rows through a sorting proxy. Ticks, paths and thumbnails
  // therefore exist once, and report rows have to be mapped before they are used as folder rows.
  EXPECT_EQ(order->sourceModel(), Explorer()->model());
  EXPECT_EQ(lists_.ViewMode(), 0);
  lists_.SetViewMode(4);
  EXPECT_EQ(views->currentWidget(), report);
  EXPECT_EQ(lists_.ViewMode(), 4);
  lists_.SetViewMode(5);
  EXPECT_EQ(views->currentWidget(), Explorer());
  EXPECT_EQ(Explorer()->viewMode(), QListView::IconMode);
  EXPECT_EQ(lists_.ViewMode(), 5);
}

TEST_F(PictureListsTest, ThumbnailsArrive) {
  lists_.ShowFolder(Folder());
  lists_.AddToProcess({Other()});
  // A plain QModelIndex is good only while the rows stay as they are; a thumbnail arriving changes
  // a row's data, not its place.
  const QModelIndex first = Explorer()->model()->index(0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !first.data(Qt::DecorationRole).value<QIcon>().isNull(); }));
  EXPECT_TRUE(WaitUntil([&] { return !ToProcessList()->item(0)->icon().isNull(); }));
}

TEST_F(PictureListsTest, FramedModeDrawsTheRoundedFrame) {
  lists_.ShowFolder(Folder());
  lists_.resize(600, 500);
  lists_.show();
  QListView* explorer = Explorer();
  const QRect item = explorer->visualRect(explorer->model()->index(0, 0));
  // Halfway down the left edge, away from the corners, where a rounded frame leaves the edge of
  // the cell.
  const QPoint on_left_edge(item.left(), item.center().y());
  lists_.SetViewMode(0);
  // The counter-check: without the framed mode this pixel has another colour, so the match below
  // comes from the mode.
  EXPECT_NE(explorer->viewport()->grab().toImage().pixel(on_left_edge), kFrameColour);
  lists_.SetViewMode(5);
  // Asked again, because the change of mode may move or resize the cell.
  const QRect framed = explorer->visualRect(explorer->model()->index(0, 0));
  const QImage picture = explorer->viewport()->grab().toImage();
  EXPECT_EQ(picture.pixel(framed.left(), framed.center().y()), kFrameColour);
  EXPECT_EQ(picture.pixel(framed.center().x(), framed.top()), kFrameColour);
}

TEST_F(PictureListsTest, EveryCellHasOneGeometryWhateverTheName) {
  // 8 + 120 + 8 = 136 characters, much wider than a cell, yet still a valid file name.
  const std::string long_name = "Holiday " + std::string(120, 'x') + " end.png";
  test::WriteTestPng(folder_.File(long_name), 40, 30);
  lists_.ShowFolder(Folder());
  lists_.resize(800, 600);
  lists_.show();
  lists_.AddToProcess({Shown("a.png"), QString::fromStdString(folder_.File(long_name))});
  QListView* explorer = Explorer();
  // "Holiday…" sorts before the small letters.
  ASSERT_EQ(explorer->model()->index(0, 0).data().toString().toStdString(), long_name);
  for (int mode : {0, 5}) {
    lists_.SetViewMode(mode);
    // Lets pending events, such as a posted relayout, run before the cells are measured.
    QApplication::processEvents();
    EXPECT_EQ(explorer->visualRect(explorer->model()->index(0, 0)).size(),
              explorer->visualRect(explorer->model()->index(1, 0)).size())
        << "mode " << mode;
  }
  QListWidget* to_process = ToProcessList();
  // Item 0 is "a.png" and item 1 the long name, so a short and a long caption are compared here as
  // well.
  EXPECT_EQ(to_process->visualItemRect(to_process->item(0)).size(),
            to_process->visualItemRect(to_process->item(1)).size());
}

TEST(ElidedLines, EachLineIsShortenedInTheMiddle) {
  const QFontMetrics metrics(QApplication::font());
  const QString name = "Holiday " + QString(80, 'x') + " end.png";
  // The lines are parted by QChar::LineSeparator, not by '\n', and the result is split at the same
  // character.
  const QString lines = name + QChar::LineSeparator + "92 KB" + QChar::LineSeparator + "2026-12-18";
  // Room for the name with 8 of its 80 x's: the first line has to be shortened, while the size and
  // the date fit and must come back unchanged.
  const int width = metrics.horizontalAdvance("Holiday xxxxxxxx end.png");
  const QStringList shown = ElidedLines(lines, metrics, width).split(QChar::LineSeparator);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown[0].startsWith("Holi")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].endsWith("end.png")) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains(QChar(0x2026)));
  // The ellipsis counts towards the width too.
  EXPECT_LE(metrics.horizontalAdvance(shown[0]), width);
  EXPECT_EQ(shown[1], "92 KB");
  EXPECT_EQ(shown[2], "2026-12-18");
}

TEST_F(PictureListsTest, ATooltipGivesPathPixelsAndBytesAndMarksAGoneFile) {
  lists_.resize(800, 600);
  lists_.show();
  lists_.AddToProcess({Shown("a.png")});
  QListWidget* list = ToProcessList();
  QListWidgetItem* entry = list->item(0);
  // Sends the help event as hovering would, then reads the entry's tooltip. The text is brought up
  // to date while the event is handled, so each call reflects the file as it is at that moment.
  const auto ask = [&] {
    QHelpEvent help(QEvent::ToolTip, list->visualItemRect(entry).center(),
                    list->viewport()->mapToGlobal(list->visualItemRect(entry).center()));
    QApplication::sendEvent(list->viewport(), &help);
    return entry->toolTip();
  };
  const auto bytes = std::filesystem::file_size(folder_.File("a.png"));
  EXPECT_EQ(ask(), Shown("a.png") + QString("\n40 × 30 像素，%1 字节").arg(bytes));
  EXPECT_FALSE(entry->data(ToProcessView::kGoneRole).toBool());

  std::filesystem::remove(folder_.File("a.png"));
  // Nothing tells the list about the removal; the next request for the tooltip finds the file
  // gone, and the mark and the struck-out font are set along with the text.
  EXPECT_EQ(ask(), Shown("a.png") + "\n文件已不存在");
  EXPECT_TRUE(entry->data(ToProcessView::kGoneRole).toBool());
  EXPECT_TRUE(entry->font().strikeOut());
}

// The report sorts by a click on a header; the rows underneath, and so the ticks and
// paths taken by row, stay as the folder lists them.
TEST_F(PictureListsTest, TheReportSortsByAHeaderClickAndTicksStayRight) {
  test::ScratchFolder sorted;
  // name, bytes, days after the oldest: byte order differs from the order of the size
  // texts ("10 KB" < "100 KB" < "9 KB") and names with numbers from the plain order.
  const struct {
    const char* name;
    std::uintmax_t bytes;
    int days;
  } files[] = {{"p2.png", 10 * 1024, 730}, {"P3.png", 100 * 1024, 365}, {"p10.png", 9 * 1024, 0}};
  for (const auto& file : files) {
    test::WriteTestPng(sorted.File(file.name), 8, 8);
    // Sets the exact length, so the size column shows whole KB whatever the PNG writer produced.
    std::filesystem::resize_file(sorted.File(file.name), file.bytes);
    // Comes last, since writing and resizing change the time. Counting back from now, "p10.png" is
    // 3000 days old, "P3.png" 3000 - 365 = 2635 and "p2.png" 3000 - 730 = 2270, so all three dates
    // differ and lie in the past.
    std::filesystem::last_write_time(
        sorted.File(file.name),
        std::filesystem::file_time_type::clock::now() - std::chrono::days(3000 - file.days));
  }
  lists_.ShowFolder(QString::fromStdString(sorted.path().string()));
  lists_.SetViewMode(4);
  lists_.resize(800, 600);
  lists_.show();
  auto* report = Find<QTreeView>("MyFileLBReport");
  // Reads through the report's own model, so the names come in the order the report shows, not in
  // the folder's.
  const auto shown_names = [&] {
    QStringList names;
    for (int row = 0; row < report->model()->rowCount(); ++row)
      names << report->model()->index(row, 0).data().toString();
    return names;
  };
  // The folder's own order, by the bytes of the names, until a header is clicked.
  const QStringList folder_order{"P3.png", "p10.png", "p2.png"};
  EXPECT_EQ(shown_names(), folder_order);

  // Names compare by number and without regard to case (2, 3, 10), sizes by bytes (9, 10, 100 KB),
  // dates from the oldest on.
  const struct {
    int column;
    QStringList ascending;
  } columns[] = {{0, {"p2.png", "P3.png", "p10.png"}},
                 {1, {"p10.png", "p2.png", "P3.png"}},
                 {3, {"p10.png", "P3.png", "p2.png"}}};
  for (const auto& [column, ascending] : columns) {
    QHeaderView* header = report->header();
    // The middle of the header section in viewport coordinates, clear of the borders between
    // sections, where a press would start a resize.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    // The first click on a section may leave it descending; a second click on the same section
    // turns the order round.
    if (header->sortIndicatorOrder() != Qt::AscendingOrder)
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(shown_names(), ascending) << "column " << column;
  }

  // Sorted by date: "P3.png" is the report's second row and the folder's first.
  const QModelIndex second = report->model()->index(1, 0);
  ASSERT_EQ(second.data().toString(), "P3.png");
  // Set through the proxy at report row 1, the tick must land on folder row 0.
  report->model()->setData(second, Qt::Checked, Qt::CheckStateRole);
  const QString p3 = QString::fromStdString(sorted.File("P3.png"));
  EXPECT_EQ(lists_.ToProcess(), QStringList{p3});
  // Ticked() counts the explorer's rows, so row 0 is "P3.png" here and row 1, "p10.png", must be
  // untouched.
  EXPECT_TRUE(Ticked(0));
  EXPECT_FALSE(Ticked(1));
  EXPECT_EQ(Explorer()->model()->index(0, 0).data(kPathRole).toString(), p3);

  // A row selected in the report is the same picture in the icon view, and back.
  report->selectionModel()->select(second,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QStringList selected;
  // Selecting whole rows selects an index in every column, so only column 0 is counted, to get
  // each picture once.
  for (const QModelIndex& index : Explorer()->selectionModel()->selectedIndexes())
    if (index.column() == 0) selected << index.data(kPathRole).toString();
  EXPECT_EQ(selected, QStringList{p3});
  // Folder row 2 is "p2.png", which the date order also puts last in the report.
  Explorer()->selectionModel()->select(Explorer()->model()->index(2, 0),
                                       QItemSelectionModel::ClearAndSelect);
  const QModelIndexList in_report = report->selectionModel()->selectedIndexes();
  ASSERT_FALSE(in_report.isEmpty());
  EXPECT_EQ(in_report.front().data().toString(), "p2.png");

  // Read again, the folder keeps the report's order.
  lists_.ShowFolder(QString::fromStdString(sorted.path().string()));
  // Still oldest first: showing the folder again replaces the rows but must not reset the chosen
  // sorting.
  EXPECT_EQ(shown_names(), (QStringList{"p10.png", "P3.png", "p2.png"}));
}

}  // namespace
}  // namespace zelu::gui
