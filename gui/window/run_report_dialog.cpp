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

constexpr double kMostOfScreenHeight = 0.6;
constexpr int kWidth = 640;

QString Text(const char* chinese) {
  return QCoreApplication::translate("zelu::gui::RunReportDialog", chinese);
}

QString Pictures(int count) {
  return Text(QT_TRANSLATE_NOOP("zelu::gui::RunReportDialog", "%1 张")).arg(count);
}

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
  const std::vector<UnsavedPicture> unsaved = UnsavedPictures(summary);
  const int not_processed = summary.not_reached + summary.interrupted;

  QLabel* outcome = NewLabel(
      "lblOutcome", Outcome(summary, not_processed, static_cast<int>(unsaved.size())), body());
  QFont bold = outcome->font();
  bold.setBold(true);
  outcome->setFont(bold);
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

  QLabel* failures_title = NewLabel("lblFailures", tr("以下图片没有保存："), body());
  auto* failures = new QTreeWidget(body());
  failures->setObjectName("lvFailures");
  failures->setColumnCount(2);
  failures->setHeaderLabels({tr("图片"), tr("原因")});
  failures->setRootIsDecorated(false);
  failures->setUniformRowHeights(true);
  failures->setTextElideMode(Qt::ElideMiddle);
  for (const UnsavedPicture& picture : unsaved) {
    const QString path = QString::fromStdString(files[picture.index]);
    const QString reason = QString::fromStdString(picture.reason);
    auto* item = new QTreeWidgetItem(failures, {path, reason});
    item->setToolTip(0, path);
    item->setToolTip(1, reason);
  }
  failures->header()->resizeSection(0, kWidth / 2);
  failures_title->setVisible(!unsaved.empty());
  failures->setVisible(!unsaved.empty());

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

  auto* layout = new QVBoxLayout(body());
  layout->addWidget(outcome);
  layout->addWidget(error);
  layout->addLayout(counts);
  layout->addWidget(by_answer);
  layout->addWidget(failures_title);
  layout->addWidget(failures, 1);
  layout->addLayout(buttons);

  // The list as tall as its rows, but however many pictures failed, never so tall that the
  // buttons leave the screen: the list scrolls.
  int height = sizeHint().height();
  if (!unsaved.empty())
    height += failures->header()->sizeHint().height() + 2 * failures->frameWidth() +
              failures->sizeHintForRow(0) * failures->topLevelItemCount() -
              failures->sizeHint().height();
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * kMostOfScreenHeight));
    height = std::min(height, maximumHeight());
  }
  resize(kWidth, height);
}

void RunReportDialog::OpenOutputFolder() { OpenFolder(output_folder_); }

}  // namespace zelu::gui
