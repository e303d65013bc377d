// "TfmBatchRename" (批量更名): new names for many pictures in their own folders, by a simple
// scheme or a custom template, shown for every file before anything is renamed. Section
// "BatRename" of Zelu2.ini; the templates in brTemplate.qpt; the last run is kept so that
// it can be undone, here or by the runner.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTreeWidget>

#include "engine/core/ini_file.h"
#include "engine/core/settings_folder.h"
#include "engine/rename/rename_list.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/rename/name_planner.h"

namespace zelu::gui {

class RenameDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // files: the pictures to rename, in their order; settings: Zelu2.ini, written and saved
  // after a rename.
  RenameDialog(IniFile& settings, const SettingsFolder& folder, const QStringList& files,
               QWidget* parent = nullptr);

  // True once files were renamed or renamed back.
  bool FilesChanged() const { return files_changed_; }

  // Opens the dialog; true when it renamed or renamed back any file, so that the caller's
  // lists are out of date.
  static bool Run(IniFile& settings, const SettingsFolder& folder, const QStringList& files,
                  QWidget* parent);

 signals:
  // The new-name column shows the names of the latest change.
  void NamesShown();

 protected:
  // Remembers the template's caret and selection at every key and mouse release.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* NewSchemeRow();
  QWidget* NewSimplePage();
  QWidget* NewCustomPage();
  QWidget* NewDuplicatePage();
  QWidget* NewFileButtons();
  void ConnectRecompute();

  // The boxes' values over the settings the dialog opened with.
  RenameSettings SettingsFromBoxes() const;
  // Names every entry again from the boxes; what a run would give them is shown once planned.
  void RecomputeNames();
  void ShowNewNames(const std::vector<std::string>& names);
  // Rebuilds the rows after the list changed, selecting row (none when -1).
  void ShowList(int row);
  void ShowChosenPages();
  QList<int> SelectedRows() const;

  void AddFiles();
  void RemoveSelected();
  void RemoveAll();
  void MoveSelectedUp();
  void MoveSelectedDown();
  void InsertIntoTemplate(const QString& text);
  void InsertToken();
  void StartRename();
  void UndoLastRename();

  IniFile& ini_;
  const SettingsFolder& folder_;
  RenameList list_;
  bool files_changed_ = false;
  int caret_ = 0;
  int selection_length_ = 0;

  QButtonGroup* scheme_;
  QStackedWidget* scheme_pages_;
  QComboBox* mode_;
  QStackedWidget* mode_options_;
  QLineEdit* text_before_;
  QLineEdit* text_after_;
  QComboBox* date_format_;
  QComboBox* date_source_;
  QSpinBox* simple_start_;
  QSpinBox* simple_digits_;
  QLineEdit* find_text_;
  QLineEdit* replace_text_;
  QComboBox* template_;
  QSpinBox* custom_start_;
  QSpinBox* custom_digits_;
  QLineEdit* separator_;
  QSpinBox* separator_digits_;
  QTreeWidget* files_;
  QLabel* file_count_;
  // Last, so that it stops before the controls it shows names in go.
  NamePlanner planner_;
};

}  // namespace zelu::gui
