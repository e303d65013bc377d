// The right panel of the main window: the to-process list "ListSelFile" with "去除选中"
// (BtnRemoveSel), "清空列表" (SpeedButton5) and the count "lblSelCount", above the
// explorer list "MyFileLB" of the tree's folder, with check boxes, "全选" (BtnSelAll),
// "全不选" (BtnSelNo), "反选" (BtnSelInvert) and the count "lblWaitSel"; and the rules that
// keep the ticks and the to-process list in step. The shown folder and its pictures are
// watched, so that pictures added, removed, replaced or written over on disk show without a
// refresh.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "engine/startup/registry_settings.h"
#include "gui/browse/thumbnail_feeder.h"
#include "gui/browse/to_process_rules.h"

class QFileSystemWatcher;
class QLabel;
class QListWidgetItem;
class QStandardItem;
class QTimer;

namespace zelu::gui {

class ExplorerView;
class ToProcessView;

class PictureLists : public QWidget {
  Q_OBJECT

 public:
  // thumbnail_size: the explorer list's thumbnails (the to-process list's are 72 x 62);
  // source: where both lists' thumbnails come from.
  explicit PictureLists(ThumbnailBox thumbnail_size, QWidget* parent = nullptr,
                        const ThumbnailSource& source = {});

  // The explorer list shows the pictures of folder (files only, hidden ones not), ticked
  // where they are in the to-process list; empty shows nothing.
  void ShowFolder(const QString& folder);
  // Reads the shown folder again (results of a run may have landed in it).
  void Refresh();
  // Adds the pictures of paths (a folder by its pictures) to the to-process list; a path
  // already listed is not listed twice.
  void AddToProcess(const QStringList& paths);
  // The to-process list's full paths, in display order.
  QStringList ToProcess() const;

  // View modes of the explorer list: 0 thumbnails with details, 4 report, 5 thumbnails
  // framed, without details.
  void SetViewMode(int mode);
  int ViewMode() const;

  // While off, ticks in the explorer list do not change the to-process list (the window
  // fills the lists with it off).
  void SetChangeHandlerEnabled(bool on);
  // Adds every ticked picture of the explorer list to the to-process list and removes the
  // unticked ones of the shown folder; updates the counts.
  void Synchronise();

 signals:
  void ToProcessChanged(int count);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildToProcessPart();
  QWidget* BuildExplorerPart(ThumbnailBox thumbnail_size, const ThumbnailSource& source);
  // The widgets follow the rules' state.
  void ShowTicks();
  void ShowToProcess();
  bool TickedAt(int row) const { return rules_.ticked(static_cast<std::size_t>(row)); }
  void TickChanged(QStandardItem* item);
  void SelectionButtonClicked();
  void RemoveSelected();
  void ClearToProcess();
  // The shown folder changed on disk: rows of pictures gone or replaced go, new ones come
  // in their places, ticks stay.
  void UpdateFolder();
  void WatchPictures(const QStringList& paths);
  void ToProcessThumbnailLoaded(const QString& path, const QImage& thumbnail);

  ToProcessRules rules_;
  QString folder_;
  bool change_handler_ = true;
  bool showing_ticks_ = false;

  ToProcessView* to_process_ = nullptr;
  QHash<QString, QListWidgetItem*> to_process_items_;
  QLabel* to_process_count_ = nullptr;
  QTimer* remove_timer_ = nullptr;
  ExplorerView* explorer_ = nullptr;
  QLabel* picture_count_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  QTimer* update_timer_ = nullptr;
  ThumbnailFeeder* to_process_thumbnails_ = nullptr;
};

}  // namespace zelu::gui
