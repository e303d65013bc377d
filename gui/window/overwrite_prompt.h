// "TfmExistPrompt": asked when a result would replace an existing file. Built anew for
// every question; the answer starts as "stop the run" (Escape and closing give it too),
// and Enter gives "备份".
#pragma once

#include <QLabel>
#include <QString>

#include "engine/batch/run_host.h"
#include "gui/controls/frameless_dialog.h"

namespace zelu::gui {

class OverwritePrompt : public FramelessDialog {
  Q_OBJECT

 public:
  explicit OverwritePrompt(const QString& output_path, QWidget* parent = nullptr);

  OverwriteAnswer answer() const { return answer_; }

  // Shows the prompt modally for output_path and returns the answer.
  static OverwriteAnswer Ask(const QString& output_path, QWidget* parent);

 private:
  // Re-elides the file name whenever its label changes width.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void ElideFileName();

  QString file_text_;
  QLabel* file_label_;
  OverwriteAnswer answer_ = kStopRun;
};

}  // namespace zelu::gui
