// An explorer list of files: thumbnails over their names in a grid, or a detail report
// sorted by its column headers, over one model and one selection (the icon view's, in the
// model's rows); the thumbnails are read off the UI thread, those of the
// rows in sight first.
#pragma once

#include <QFileInfoList>
#include <QHash>
#include <QSize>
#include <QStackedWidget>
#include <QStringList>
#include <functional>

#include "gui/browse/thumbnail_feeder.h"

class QListView;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QItemSelectionModel;
class QTreeView;

namespace zelu::gui {

class ReportOrder;
class ThumbnailDelegate;

class ExplorerView : public QStackedWidget {
  Q_OBJECT

 public:
  enum class CheckBoxes {
    kNone,
    kSetByOwner,  // each item shows whether it is ticked; a click on a box does not tick it
    kClickable,   // the same, and a click on a box ticks or unticks it
  };
  // Whether the file in row is ticked.
  using Ticks = std::function<bool(int row)>;

  // source: where the thumbnails come from.
  ExplorerView(QSize thumbnail, CheckBoxes check_boxes, QWidget* parent = nullptr,
               const ThumbnailSource& source = {});

  // Lists files, ticked where ticks says (none without it), and starts reading their
  // thumbnails.
  void ShowFiles(const QFileInfoList& files, const Ticks& ticks = {});
  // files, the same folder read again: rows of files gone or replaced go, new ones come in
  // their places, the other rows stay as they are.
  void UpdateFiles(const QFileInfoList& files, const Ticks& ticks = {});
  // 0 thumbnails with details, 4 report, 5 thumbnails framed, without details.
  void SetViewMode(int mode);
  int ViewMode() const { return view_mode_; }

  QStandardItemModel* model() const { return files_; }
  QListView* icons() const { return icons_; }
  // Its model is sorted over model(); its selection follows the icon view's.
  QTreeView* report() const { return report_; }
  // The full path of the file in row.
  QString PathAt(int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QStandardItem*> Row(const QFileInfo& file, const Ticks& ticks, int row) const;
  void IndexRows();
  // Copies the selection of one view to the other, mapped through the report's order.
  void FollowSelection(QItemSelectionModel* from);
  // The thumbnails of the rows in sight are read first.
  void PrioritiseVisible();
  void ThumbnailLoaded(const QString& path, const QImage& thumbnail);
  // The broken mark, and the reason in the tooltip.
  void ThumbnailFailed(const QString& path, const QString& reason);

  CheckBoxes check_boxes_;
  int view_mode_ = 0;
  QStandardItemModel* files_;
  QListView* icons_;
  QTreeView* report_;
  ReportOrder* order_;
  bool following_selection_ = false;
  ThumbnailDelegate* delegate_;
  ThumbnailFeeder* thumbnails_;
  QTimer* visible_timer_;
  QHash<QString, int> rows_;
};

}  // namespace zelu::gui
