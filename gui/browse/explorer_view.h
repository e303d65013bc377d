// An explorer list of files: thumbnails over their names in a grid, or a detail report,
// over one model and one selection; the thumbnails are read off the UI thread.
#pragma once

#include <QFileInfoList>
#include <QHash>
#include <QSize>
#include <QStackedWidget>
#include <QStringList>

class QListView;
class QStandardItemModel;
class QTreeView;

namespace zelu::gui {

class ThumbnailDelegate;
class ThumbnailFeeder;

class ExplorerView : public QStackedWidget {
  Q_OBJECT

 public:
  // check_boxes: each item shows whether it is ticked; the owner sets the ticks, a click on
  // a box does not.
  ExplorerView(QSize thumbnail, bool check_boxes, QWidget* parent = nullptr);

  // Lists files, none ticked, and starts reading their thumbnails.
  void ShowFiles(const QFileInfoList& files);
  // 0 thumbnails with details, 4 report, 5 thumbnails framed, without details.
  void SetViewMode(int mode);
  int ViewMode() const { return view_mode_; }

  QStandardItemModel* model() const { return files_; }
  QListView* icons() const { return icons_; }
  QTreeView* report() const { return report_; }
  // The full path of the file in row.
  QString PathAt(int row) const;

 private:
  void ThumbnailLoaded(const QString& path, const QImage& thumbnail);

  bool check_boxes_;
  int view_mode_ = 0;
  QStandardItemModel* files_;
  QListView* icons_;
  QTreeView* report_;
  ThumbnailDelegate* delegate_;
  ThumbnailFeeder* thumbnails_;
  QHash<QString, int> rows_;
};

}  // namespace zelu::gui
