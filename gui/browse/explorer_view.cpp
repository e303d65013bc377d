#include "browse/explorer_view.h"

#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>
#include <algorithm>

#include "browse/explorer_rows.h"
#include "browse/icon_list.h"
#include "browse/thumbnail_delegate.h"
#include "browse/thumbnail_feeder.h"

namespace zelu::gui {

namespace {

constexpr int kDetailLines = 3;  // name, size and date
constexpr int kNameColumnWidth = 240;

}  // namespace

ExplorerView::ExplorerView(QSize thumbnail, bool check_boxes, QWidget* parent)
    : QStackedWidget(parent),
      check_boxes_(check_boxes),
      files_(new QStandardItemModel(this)),
      icons_(new QListView(this)),
      report_(new QTreeView(this)),
      delegate_(new ThumbnailDelegate(icons_)),
      thumbnails_(new ThumbnailFeeder(std::max(thumbnail.width(), thumbnail.height()), this)) {
  files_->setHorizontalHeaderLabels(ExplorerColumns());
  icons_->setModel(files_);
  SetUpIconList(icons_, thumbnail, check_boxes);
  icons_->setItemDelegate(delegate_);

  report_->setModel(files_);
  report_->setSelectionModel(icons_->selectionModel());
  report_->setRootIsDecorated(false);
  report_->setItemsExpandable(false);
  report_->setUniformRowHeights(true);
  report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  report_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  report_->setColumnWidth(0, kNameColumnWidth);

  addWidget(icons_);
  addWidget(report_);
  connect(thumbnails_, &ThumbnailFeeder::Loaded, this, &ExplorerView::ThumbnailLoaded);
  SetViewMode(0);
}

void ExplorerView::ShowFiles(const QFileInfoList& files) {
  thumbnails_->Forget();
  files_->removeRows(0, files_->rowCount());
  rows_.clear();
  QStringList paths;
  for (const QFileInfo& file : files) {
    QList<QStandardItem*> row =
        ExplorerRow(file, check_boxes_ ? std::optional<bool>(false) : std::nullopt);
    row[0]->setFlags(row[0]->flags() & ~Qt::ItemIsUserCheckable);
    rows_.insert(file.absoluteFilePath(), files_->rowCount());
    paths << file.absoluteFilePath();
    files_->appendRow(row);
  }
  thumbnails_->Load(paths);
}

void ExplorerView::SetViewMode(int mode) {
  view_mode_ = mode;
  setCurrentWidget(mode == 4 ? static_cast<QWidget*>(report_) : icons_);
  delegate_->SetLook(mode == 0, mode == 5);
  SetIconGrid(icons_, mode == 0 ? kDetailLines : 1, check_boxes_);
  icons_->viewport()->update();
}

QString ExplorerView::PathAt(int row) const {
  return files_->index(row, 0).data(kPathRole).toString();
}

void ExplorerView::ThumbnailLoaded(const QString& path, const QImage& thumbnail) {
  const int row = rows_.value(path, -1);
  if (row >= 0) files_->item(row)->setIcon(CentredIcon(thumbnail, icons_->iconSize()));
}

}  // namespace zelu::gui
