// "TfmBatchCombine": the action list, built from the buttons of three pages, ticked,
// ordered, loaded from and saved to the scheme folder. OK keeps the list as the last one
// and gives the ticked actions' commands.
#pragma once

#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <string>

#include "engine/core/ini_file.h"
#include "engine/operations/catalogue_row.h"
#include "engine/schemes/action_list.h"
#include "gui/controls/frameless_dialog.h"
#include "gui/operations/schemes/action_dialogs.h"

namespace zelu::gui {

class CombineDialog : public FramelessDialog {
  Q_OBJECT

 public:
  // Opens on the last confirmed list of scheme_folder (or its default scheme); dialogs
  // give the actions that have a dialog of their own.
  CombineDialog(std::string scheme_folder, ActionDialogs& dialogs, QWidget* parent = nullptr);

  // The ticked actions' commands in list order, one a line.
  QString Commands() const;

  // Opens the dialog with the window's action dialogs on settings (first_picture: the
  // sample the white-balance page picks on); the commands on OK, empty when cancelled.
  static QString Run(IniFile& settings, const std::string& scheme_folder,
                     const QString& first_picture, QWidget* parent);

 public slots:
  // Closes only with an action ticked, keeping the list as the last one.
  void accept() override;

 private slots:
  void RecordTick(QTreeWidgetItem* item);
  void FollowSelection();
  void MoveUp();
  void MoveDown();
  void DeleteSelected();
  void DeleteAll();
  void AddAutoCrop(QAction* ratio);
  void OpenScheme(QListWidgetItem* entry);
  void SaveScheme();

 private:
  QWidget* NewButtonPage(CombinationPage page);
  QMenu* NewCropMenu();
  void AddAction(const CatalogueRow& row);
  // Shows the list's entries, ticks and selection.
  void ShowActions();

  std::string scheme_folder_;
  ActionDialogs& dialogs_;
  ActionList actions_;
  QTabWidget* pages_;
  QTreeWidget* action_view_;
  QListWidget* schemes_;
  QMenu* crop_menu_;
};

}  // namespace zelu::gui
