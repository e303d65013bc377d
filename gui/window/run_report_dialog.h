// The report after every run: how many pictures were saved, skipped (and by which answer
// for all), failed or not reached, the pictures not saved with their reasons, those saved
// with a note (what they left out), and a button
// that opens the folder the results went to. Never taller than 60 % of the screen.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch/run_options.h"
#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class RunReportDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // files: the run's list, which the summary's results follow; output_folder: where the
  // results went (the destination, or the first picture's folder beside the sources).
  RunReportDialog(const RunSummary& summary, const std::vector<std::string>& files,
                  const QString& output_folder, QWidget* parent = nullptr);

 private:
  // A list of pictures (path, then second_column) that is shown only when it has rows.
  QTreeWidget* NewPictureList(const char* name, const QString& second_column,
                              const std::vector<std::pair<QString, QString>>& rows);
  void OpenOutputFolder();

  QString output_folder_;
};

}  // namespace zelu::gui
