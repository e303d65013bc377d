// "文件选择": the program's own picture chooser. A folder tree on the left with the chosen
// files listed under it, the files of the tree's folder on the right, filtered by type;
// one file, or any number ticked in their check boxes. What it showed last (root, folder,
// view, left width) is kept in Korsoft.ini.
#pragma once

#include <QDialog>
#include <QItemSelection>
#include <QSize>
#include <QStringList>
#include <optional>

#include "engine/formats/file_filter.h"
#include "engine/startup/file_select_settings.h"

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolBar;

namespace zelu::gui {

struct AppContext;
class ExplorerView;
class FolderTree;

class FileSelectDialog : public QDialog {
  Q_OBJECT

 public:
  // start_folder: shown first when given; thumbnail: the caller's thumbnail size;
  // listing_kind: which files are listed (see ListingFilter).
  FileSelectDialog(const QString& start_folder, bool multiple, QSize thumbnail, int listing_kind,
                   const AppContext& context, QWidget* parent = nullptr);

  // Multiple choice: the ticked files in list order; single: the first selected file.
  QStringList ChosenFiles() const;

  // Stores the dialog's settings on every way out.
  void done(int result) override;

 private:
  QToolBar* BuildToolBar();
  QWidget* BuildLeftPanel();
  QWidget* BuildRightPanel();

  // The selected rows, in list order.
  QList<int> SelectedRows() const;
  // The roots of the tree for a root kind.
  void SwitchRoot(int kind);
  void ChooseRoot();
  void ChooseView(QAction* action);
  void SetView(int mode);
  // Shows folder in the tree, under the drives when the current roots do not hold it.
  void ShowFolder(const QString& folder);
  void ReadFolder();
  void TickSelection(const QItemSelection& selected, const QItemSelection& deselected);
  void TickAll();
  void TickNone();
  void InvertTicks();
  void RefillChoice();
  void ConfirmOnDoubleClick();
  void Confirm();

  const bool multiple_;
  const ListingFilter filter_;
  const AppContext& context_;
  std::string korsoft_path_;
  FileSelectSettings settings_;
  int root_kind_ = -1;  // none yet
  TreeTop top_ = TreeTop::kDesktop;

  FolderTree* tree_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* left_ = nullptr;
  QLabel* count_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  QComboBox* types_ = nullptr;
  ExplorerView* files_ = nullptr;
  QMenu* view_menu_ = nullptr;
};

// Runs the dialog modally; the chosen full paths, nothing when cancelled.
std::optional<QStringList> SelectFiles(const QString& start_folder, bool multiple, QSize thumbnail,
                                       int listing_kind, const AppContext& context,
                                       QWidget* parent = nullptr);

}  // namespace zelu::gui
