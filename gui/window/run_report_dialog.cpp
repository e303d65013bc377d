/*
 * Turns the summary of a finished run into one dialog: a bold headline, the counts, the pictures
 * that were not saved, the saved ones with a note, and the buttons. The constructor does nearly
 * all of it in one pass: it works out the texts and rows, builds the widgets inside body(), lays
 * them out and sets the size last, because the height depends on the filled lists. The helpers in
 * the unnamed namespace make the texts from the counts. Results are matched to files by index, so
 * both must come from the same run.
 */
#include "gui/window/run_report_dialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/batch/run_report.h"
#include "gui/controls/dialog_controls.h"
#include "gui/controls/folder_opener.h"

namespace zelu::gui {

namespace {

// On a screen with 1000 usable pixels of height the dialog gets at most 600.
constexpr double kMostOfScreenHeight = 0.6;
constexpr int kWidth = 640;

// Free functions have no tr(), so the context is spelled out here. It must equal the context in
// the QT_TRANSLATE_NOOP marks, or the lookup misses and the Chinese source text is shown.
QString Text(const char* chinese) {
  return QCoreApplication::translate("zelu::gui::RunReportDialog", chinese);
}

QString Pictures(int count) {
  return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "%1 张")).arg(count);
}

// The order of the tests decides which headline wins: cancelled, then error, then stopped, then
// unsaved pictures. A stopped run with 3 pictures not processed and 2 unsaved reads "已中断：3 张未处理";
// the 2 appear in the failure count and list.
QString Outcome(const RunSummary& summary, int not_processed, int unsaved) {
  if (summary.cancelled) return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "已取消"));
  if (!summary.error.empty())
    return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "处理出错"));
  if (summary.stopped)
    return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "已中断：%1 张未处理"))
        .arg(not_processed);
  if (unsaved > 0)
    return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "处理完成：%1 张没有保存"))
        .arg(unsaved);
  return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "处理完成"));
}

// "按“全部略过”略过 12 张" for every answer for all that settled a picture.
QString SettledByAnswers(const RunSummary& summary) {
  // Answers with a count of 0 give no line, so the text is empty when none of them settled a
  // picture, and the constructor hides the label on that.
  QStringList lines;
  const struct {
    int count;
    const char* line;
  } answers[] = {{summary.overwritten_by_all,
                  QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "按“全部覆盖”覆盖 %1")},
                 {summary.skipped_by_all,
                  QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "按“全部略过”略过 %1")},
                 {summary.serial_by_all,
                  QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "按“全部备份”备份 %1")}};
  for (const auto& [count, line] : answers)
    if (count > 0) lines << Text(line).arg(Pictures(count));
  return lines.join('\n');
}

}  // namespace

RunReportDialog::RunReportDialog(const RunSummary& summary, const std::vector<std::string>& files,
                                 const QString& output_folder, QWidget* parent)
    : FramelessDialog(tr(" 批量处理 - 处理结果 "), parent), output_folder_(output_folder) {
  setObjectName("TfmRunReport");
  // Worked out once, so that the headline, the failure count and the list agree.
  const std::vector<UnsavedPicture> unsaved = UnsavedPictures(summary);
  // With 4 pictures never reached and 1 interrupted, the headline and the row both say 5.
  const int not_processed = summary.not_reached + summary.interrupted;

  QLabel* outcome = NewLabel(
      "lblOutcome", Outcome(summary, not_processed, static_cast<int>(unsaved.size())), body());
  QFont bold = outcome->font();
  bold.setBold(true);
  outcome->setFont(bold);
  // The label is always created and hidden when there is no error; a hidden widget takes no room
  // in the layout.
  QLabel* error = NewLabel("lblError", QString::fromStdString(summary.error), body());
  error->setWordWrap(true);
  error->setVisible(!summary.error.empty());

  auto* counts = new QVBoxLayout;
  const struct {
    const char* name;
    const char* caption;
    int count;
    bool shown;
  } rows[] = {{"lblSaved", QT_TR_NOOP("已保存："), summary.saved, true},
              {"lblSkipped", QT_TR_NOOP("已略过："), summary.skipped, true},
              {"lblFailed", QT_TR_NOOP("失败："), static_cast<int>(unsaved.size()), true},
              // Only a run that stopped leaves pictures behind.
              {"lblNotProcessed", QT_TR_NOOP("未处理："), not_processed, not_processed > 0}};
  for (const auto& [name, caption, count, shown] : rows)
    if (shown) counts->addWidget(NewLabel(name, tr(caption) + Pictures(count), body()));
  const QString settled = SettledByAnswers(summary);
  QLabel* by_answer = NewLabel("lblByAnswer", settled, body());
  by_answer->setVisible(!settled.isEmpty());

  // Each index must be valid in files; it is used without a check.
  std::vector<std::pair<QString, QString>> unsaved_rows;
  for (const UnsavedPicture& picture : unsaved)
    unsaved_rows.emplace_back(QString::fromStdString(files[picture.index]),
                              QString::fromStdString(picture.reason));
  // Saved pictures that left something out of their source (EXIF a JPEG cannot hold).
  std::vector<std::pair<QString, QString>> noted_rows;
  for (std::size_t i = 0; i < summary.results.size(); ++i)
    if (!summary.results[i].note.empty())
      noted_rows.emplace_back(QString::fromStdString(files[i]),
                              QString::fromStdString(summary.results[i].note));
  QLabel* failures_title = NewLabel("lblFailures", tr("以下图片没有保存："), body());
  QTreeWidget* failures = NewPictureList("lvFailures", tr("原因"), unsaved_rows);
  QLabel* notes_title = NewLabel("lblNotes", tr("以下图片已保存，另有说明："), body());
  QTreeWidget* notes = NewPictureList("lvNotes", tr("说明"), noted_rows);
  // Each list hides itself when it has no rows, so its title has to be hidden separately here.
  failures_title->setVisible(!unsaved_rows.empty());
  notes_title->setVisible(!noted_rows.empty());

  auto* open = new QPushButton(tr("打开输出文件夹"), body());
  open->setObjectName("btnOpenFolder");
  open->setEnabled(!output_folder_.isEmpty());
  connect(open, &QPushButton::clicked, this, &RunReportDialog::OpenOutputFolder);
  auto* ok = new QPushButton(tr("确定(&O)"), body());
  ok->setObjectName("BtnOK");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open);
  buttons->addStretch();
  buttons->addWidget(ok);

  // Created on body(), the layout places the children made above; the nested layouts pass to it
  // when they are added.
  auto* layout = new QVBoxLayout(body());
  layout->addWidget(outcome);
  layout->addWidget(error);
  layout->addLayout(counts);
  layout->addWidget(by_answer);
  layout->addWidget(failures_title);
  // Both lists have stretch 1 and the other entries none, so spare height goes to the lists.
  layout->addWidget(failures, 1);
  layout->addWidget(notes_title);
  layout->addWidget(notes, 1);
  layout->addLayout(buttons);

  // The lists as tall as their rows (never taller, so a short list leaves the room to a
  // long one), but however many pictures they hold, never so tall that the buttons leave
  // the screen: the lists scroll.
  int height = sizeHint().height();
  // Replaces each list's default height in the total by the height its rows need. With a header of
  // 25, a frame of 1 and three rows of 20, that is 25 + 2 + 60 = 87; if the default was 192, the
  // dialog gets 105 lower. An empty list is hidden and has no row to measure, so it is skipped.
  for (QTreeWidget* list : {failures, notes}) {
    if (list->topLevelItemCount() == 0) continue;
    const int rows_height = list->header()->sizeHint().height() + 2 * list->frameWidth() +
                            list->sizeHintForRow(0) * list->topLevelItemCount();
    list->setMaximumHeight(rows_height);
    height += rows_height - list->sizeHint().height();
  }
  // Without a parent the primary screen counts; with no screen at all the height stays uncapped.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    // Set as the maximum, so the user cannot drag the dialog taller either.
    setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * kMostOfScreenHeight));
    height = std::min(height, maximumHeight());
  }
  resize(kWidth, height);
}

QTreeWidget* RunReportDialog::NewPictureList(const char* name, const QString& second_column,
                                             const std::vector<std::pair<QString, QString>>& rows) {
  auto* list = new QTreeWidget(body());
  list->setObjectName(name);
  list->setColumnCount(2);
  list->setHeaderLabels({tr("图片"), second_column});
  list->setRootIsDecorated(false);
  // The height calculation in the constructor multiplies the first row's height by the row count,
  // which holds only while the rows are equally high.
  list->setUniformRowHeights(true);
  // Keeps both the start of a path and its file name visible; the tooltips carry the full text.
  list->setTextElideMode(Qt::ElideMiddle);
  for (const auto& [path, text] : rows) {
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QTreeWidgetItem(list, {path, text});
    item->setToolTip(0, path);
    item->setToolTip(1, text);
  }
  list->header()->resizeSection(0, kWidth / 2);
  list->setVisible(!rows.empty());
  return list;
}

void RunReportDialog::OpenOutputFolder() { OpenFolder(output_folder_); }

}  // namespace zelu::gui
