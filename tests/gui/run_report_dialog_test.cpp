// The report after a run: its counts, the remembered answers that settled pictures, the
// list of pictures not saved, its height with many failures, and the folder it opens.
#include "gui/window/run_report_dialog.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include "dialog_testing.h"
#include "gui/controls/folder_opener.h"

namespace zelu::gui {
namespace {

using test::Child;

// A summary whose counts follow its results, as the run's are.
RunSummary Summarised(std::vector<PictureResult> results) {
  RunSummary summary;
  // Taken before results is moved from at the end.
  summary.pictures = static_cast<int>(results.size());
  for (const PictureResult& result : results) {
    // Each comparison adds 0 or 1. The answers are counted apart from the outcomes: a picture
    // saved under kOverwriteAll raises both saved and overwritten_by_all.
    summary.saved += result.outcome == PictureOutcome::kSaved;
    summary.skipped += result.outcome == PictureOutcome::kSkipped;
    summary.load_failed += result.outcome == PictureOutcome::kLoadFailed;
    summary.save_failed += result.outcome == PictureOutcome::kSaveFailed;
    summary.not_reached += result.outcome == PictureOutcome::kNotReached;
    summary.interrupted += result.outcome == PictureOutcome::kInterrupted;
    summary.skipped_by_all += result.settled_by == kSkipAll;
    summary.overwritten_by_all += result.settled_by == kOverwriteAll;
  }
  summary.results = std::move(results);
  return summary;
}

// The paths are numbered like the results, so the picture at index 2 is "/p/2.png" and a row in a
// list can be traced back to its result.
std::vector<std::string> Files(std::size_t count) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < count; ++i) files.push_back("/p/" + std::to_string(i) + ".png");
  return files;
}

// Reads hidden labels as well, since a label keeps its text whether or not it is shown.
QString Text(const QWidget& dialog, const char* label) {
  return Child<QLabel>(dialog, label).text();
}

TEST(RunReportDialog, CountsSkipsByAnAnswerForAllAndTheFailuresWithTheirReasons) {
  // Saved are 0 and 3, skipped 1, 4 and 6, failed 2 and 5. Only 1 and 4 were skipped by the answer
  // for all; 6 was skipped without one, so the labels must say 3 skipped but 2 by the answer.
  const RunSummary summary = Summarised({
      {PictureOutcome::kSaved, {}, "/out/0.png"},
      {PictureOutcome::kSkipped, {}, {}, 0, kSkipAll},
      {PictureOutcome::kLoadFailed, "damaged file", {}},
      {PictureOutcome::kSaved, {}, "/out/3.png", 0, kOverwriteAll},
      {PictureOutcome::kSkipped, {}, {}, 0, kSkipAll},
      {PictureOutcome::kSaveFailed, "disk full", {}},
      {PictureOutcome::kSkipped, {}, {}},
  });
  RunReportDialog dialog(summary, Files(7), "/out");
  dialog.show();
  // The 2 counts the failures alone; the three skipped pictures are not part of it.
  EXPECT_EQ(Text(dialog, "lblOutcome"), "处理完成：2 张没有保存");
  EXPECT_EQ(Text(dialog, "lblSaved"), "已保存：2 张");
  EXPECT_EQ(Text(dialog, "lblSkipped"), "已略过：3 张");
  EXPECT_EQ(Text(dialog, "lblFailed"), "失败：2 张");
  EXPECT_EQ(Text(dialog, "lblByAnswer"), "按“全部覆盖”覆盖 1 张\n按“全部略过”略过 2 张");
  // findChild gives null for a missing child, which is what is wanted here: with every picture
  // dealt with, the label is not created at all.
  EXPECT_EQ(dialog.findChild<QLabel*>("lblNotProcessed"), nullptr);
  EXPECT_FALSE(Child<QLabel>(dialog, "lblError").isVisible());
  const auto& failures = Child<QTreeWidget>(dialog, "lvFailures");
  // Stops the test on a wrong count, because topLevelItem returns null past the end and the lines
  // below would dereference it.
  ASSERT_EQ(failures.topLevelItemCount(), 2);
  // Load and save failures share one list, in the order of the pictures.
  EXPECT_EQ(failures.topLevelItem(0)->text(0), "/p/2.png");
  EXPECT_EQ(failures.topLevelItem(0)->text(1), "damaged file");
  EXPECT_EQ(failures.topLevelItem(1)->text(0), "/p/5.png");
  EXPECT_EQ(failures.topLevelItem(1)->text(1), "disk full");
}

// A saved picture that left part of its source out (EXIF a JPEG cannot hold) is listed with
// its note; the failures' list stays hidden when nothing failed.
TEST(RunReportDialog, SavedPicturesWithANoteAreListedWithIt) {
  PictureResult noted{PictureOutcome::kSaved, {}, "/out/1.jpg"};
  noted.note = "EXIF left out";
  const RunSummary summary = Summarised({{PictureOutcome::kSaved, {}, "/out/0.jpg"}, noted});
  RunReportDialog dialog(summary, Files(2), "/out");
  dialog.show();
  EXPECT_EQ(Text(dialog, "lblOutcome"), "处理完成");
  EXPECT_FALSE(Child<QTreeWidget>(dialog, "lvFailures").isVisible());
  EXPECT_TRUE(Child<QLabel>(dialog, "lblNotes").isVisible());
  const auto& notes = Child<QTreeWidget>(dialog, "lvNotes");
  // Both pictures were saved, but only the one with a note gets a row. It shows the source path
  // "/p/1.png", not the "/out/1.jpg" it was saved to.
  ASSERT_EQ(notes.topLevelItemCount(), 1);
  EXPECT_EQ(notes.topLevelItem(0)->text(0), "/p/1.png");
  EXPECT_EQ(notes.topLevelItem(0)->text(1), "EXIF left out");
}

TEST(RunReportDialog, AStoppedCancelledOrFailedRunSaysSoAndCountsWhatWasNotProcessed) {
  // All three cases have the same results and stopped set, so the headline depends on the other
  // two fields: cancelled or an error text takes the place of the message about an interrupted
  // run.
  const struct {
    bool cancelled;
    const char* error;
    const char* outcome;
  } cases[] = {{false, "", "已中断：3 张未处理"},
               {true, "", "已取消"},
               {false, "/p/1.png: bad value", "处理出错"}};
  for (const auto& c : cases) {
    RunSummary summary = Summarised({{PictureOutcome::kSaved, {}, "/out/0.png"},
                                     {PictureOutcome::kInterrupted, {}, {}},
                                     {PictureOutcome::kNotReached, {}, {}},
                                     {PictureOutcome::kNotReached, {}, {}}});
    summary.stopped = true;
    summary.cancelled = c.cancelled;
    summary.error = c.error;
    RunReportDialog dialog(summary, Files(4), "/out");
    dialog.show();
    EXPECT_EQ(Text(dialog, "lblOutcome"), QString::fromUtf8(c.outcome));
    // True when the error text is not empty, so the label is expected to be visible in the last
    // case only.
    EXPECT_EQ(Child<QLabel>(dialog, "lblError").isVisible(), *c.error != '\0');
    EXPECT_EQ(Text(dialog, "lblError"), c.error);
    EXPECT_EQ(Text(dialog, "lblSaved"), "已保存：1 张");
    // One interrupted picture and two not reached make 3; the interrupted one counts as not
    // processed, not as failed.
    EXPECT_EQ(Text(dialog, "lblNotProcessed"), "未处理：3 张");
    EXPECT_FALSE(Child<QTreeWidget>(dialog, "lvFailures").isVisible());
    EXPECT_FALSE(Child<QLabel>(dialog, "lblByAnswer").isVisible());
  }
}

TEST(RunReportDialog, ThreeHundredFailuresScrollWithinSixTenthsOfTheScreen) {
  std::vector<PictureResult> results(300, {PictureOutcome::kLoadFailed, "damaged file", {}});
  RunReportDialog dialog(Summarised(std::move(results)), Files(300), "/out");
  dialog.show();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The frame's height includes the window's title bar and borders. Multiplying before dividing
  // keeps the integer arithmetic close: 768 pixels give 4608 / 10 = 460.
  EXPECT_LE(dialog.frameGeometry().height(), screen.height() * 6 / 10);
  EXPECT_EQ(Text(dialog, "lblFailed"), "失败：300 张");
  // Every failure still has its row, so the height is kept down by scrolling and not by leaving
  // rows out.
  EXPECT_EQ(Child<QTreeWidget>(dialog, "lvFailures").topLevelItemCount(), 300);
  const auto& ok = Child<QPushButton>(dialog, "BtnOK");
  // A widget's position is relative to its parent, so the button's corner is mapped to desktop
  // coordinates before it is compared with the screen.
  const QRect ok_area(ok.mapToGlobal(QPoint(0, 0)), ok.size());
  EXPECT_TRUE(screen.contains(ok_area)) << ok_area.y() << " " << ok_area.height();
}

TEST(RunReportDialog, OpenFolderButtonHandsTheOutputFolderToTheDesktop) {
  QStringList opened;
  // Replaces the opener for the whole program, so the click is recorded here and no file manager
  // starts.
  SetFolderOpener([&opened](const QString& folder) { opened << folder; });
  RunReportDialog dialog(Summarised({{PictureOutcome::kSaved, {}, "/out/0.png"}}), Files(1),
                         "/home/u/输出");
  auto& open = Child<QPushButton>(dialog, "btnOpenFolder");
  EXPECT_EQ(open.text(), "打开输出文件夹");
  open.click();
  // The lambda refers to the local list opened, so it has to be removed before the test returns.
  SetFolderOpener({});
  EXPECT_EQ(opened, QStringList{"/home/u/输出"});
}

}  // namespace
}  // namespace zelu::gui
