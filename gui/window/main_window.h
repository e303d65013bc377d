// The main window "TfmBatchOperate": the tool bar with one button per operation and the
// scheme menu, the destination settings and the folder tree on the left, the two picture
// lists on the right, and the progress panel over them during a run.
#pragma once

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/batch/batch_info.h"
#include "engine/batch/executor.h"
#include "engine/core/command_text.h"
#include "engine/core/ini_file.h"
#include "gui/context/app_context.h"
#include "gui/window/progress_panel.h"
#include "gui/window/qt_run_host.h"
#include "gui/window/run_controller.h"
#include "gui/window/run_report_dialog.h"

namespace zelu::gui {

class FolderTree;
class PictureLists;
class TFrameAd;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The file pick shows the file-select dialog over context while the window lives.
  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens the window's content: the scheme menu, view mode 0, the tree at the start folder
  // (Batch/DefFolder), the Batch settings, the files given at start-up in the to-process
  // list.
  void Open();
  // Takes the files later starts of the program hand over at address (window_handover.h).
  void ListenForHandedFiles(const QString& address);

  // The overwrite question a run asks (the prompt, unless a test answers instead).
  void SetOverwriteQuestion(QtRunHost::AskOverwriteFunction ask);
  bool running() const { return runs_.running(); }
  int view_mode() const { return view_mode_; }
  const IniFile& settings() const { return settings_; }

 signals:
  // On the user-interface thread, when a run's panels have come back.
  void RunEnded(const zelu::RunSummary& summary);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void DispatchTool();
  void DispatchCombination();
  void DispatchScheme();
  void StepViewMode();
  void ChooseViewMode(QAction* action);
  void ApplyDestinationChoice();
  void PickDestination();
  void OpenAdvancedSettings();
  void RenamePictures();
  void ShowRunEnd(const zelu::RunSummary& summary);
  void TakeHandedFiles(const QStringList& files);

 private:
  QToolButton* AddToolButton(const char* name, const QString& caption, const QString& hint, int tag,
                             const QIcon& icon);
  // A button for every catalogue row with one, tagged with the row's code.
  void AddOperationButtons();
  QWidget* BuildLeftPanel();
  void BuildSchemeMenu();
  void SetViewMode(int mode);
  // Runs the commands of scheme_text (asked only when there are pictures and a usable
  // destination); an empty text, a cancelled dialog, runs nothing.
  void Dispatch(const std::function<QString()>& scheme_text);
  void StartRun(std::vector<OperationCommand> commands);
  void SetPanelsEnabled(bool enabled);
  bool ResultsMayBeInTheShownFolder() const;
  void ReadBatchSettings();
  void WriteBatchSettings();
  void SaveSettings();
  void BringToFront();

  AppContext& context_;
  IniFile settings_;
  BatchInfo info_;
  OperationRegistry registry_;
  OverwriteAnswer remembered_answer_ = kNoAnswer;
  int view_mode_ = 0;
  bool activated_ = false;
  bool quit_after_run_ = false;  // the user chose to quit during the run
  std::string last_destination_;  // of the last run, for the refresh after a rename
  std::vector<std::string> run_files_;  // of the last run, in list order
  QPointer<RunReportDialog> report_;    // of the last run, while it is open
  QStringList held_files_;  // handed over during a run, listed when it ends

  QToolBar* tool_bar_;
  QMenu* view_menu_;
  QMenu* scheme_menu_;
  QWidget* left_panel_;
  QRadioButton* beside_source_;
  QRadioButton* into_folder_;
  QLineEdit* destination_;
  QWidget* choose_destination_;
  QWidget* product_folder_;
  FolderTree* tree_;
  PictureLists* lists_;
  TFrameAd* notices_;
  ProgressPanel* panel_;
  QtRunHost host_;
  RunController runs_;
};

}  // namespace zelu::gui
