// The progress panel "PanelProgress" that floats over the main window during a run: the
// counts, the current picture and action, the overall percentage and "中断处理".
#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zelu::gui {

class ProgressPanel : public QFrame {
  Q_OBJECT

 public:
  explicit ProgressPanel(QWidget* parent = nullptr);

  // The texts at the start of a run; the bar at 0.
  void Start(int command_count, int picture_count);
  // Shows percent unless a larger value was shown in this run (pictures in parallel
  // report out of order).
  void ShowProgress(int percent);
  void ShowFile(const QString& path);
  void ShowAction(const QString& label);
  // Centres the panel on its parent's outer size, as the window's caption bar counts.
  void CentreOn(QSize outer_size);

 signals:
  void StopClicked();
  // Every value the run reports, shown or not (a smaller one after a larger is not shown).
  void ProgressReported(int percent);

 private:
  QLabel* counts_;
  QLabel* file_;
  QLabel* action_;
  QLabel* percent_;
  QProgressBar* bar_;
  QPushButton* stop_;
  int shown_ = 0;
};

}  // namespace zelu::gui
