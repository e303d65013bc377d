/*
 * Shows one item model through two stacked views, the icon grid directly and the report through a
 * sorting proxy, and keeps their selections equal. Listing files fills the model, rebuilds the
 * path-to-row index and then asks the feeder for thumbnails, whose results come back by path and
 * are placed through that index. Scrolling, resizing and changes of layout restart one timer,
 * which tells the feeder which files are in sight.
 */
#include "gui/browse/explorer_view.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "gui/browse/explorer_rows.h"
#include "gui/browse/icon_list.h"
#include "gui/browse/report_order.h"
#include "gui/browse/thumbnail_delegate.h"

namespace zelu::gui {

namespace {

constexpr int kDetailLines = 3;  // name, size and date
constexpr int kNameColumnWidth = 240;
constexpr int kVisibleSettleMs = 150;

}  // namespace

ExplorerView::ExplorerView(QSize thumbnail, CheckBoxes check_boxes, QWidget* parent,
                           const ThumbnailSource& source)
    : QStackedWidget(parent),
      check_boxes_(check_boxes),
      files_(new QStandardItemModel(this)),
      icons_(new QListView(this)),
      report_(new QTreeView(this)),
      order_(new ReportOrder(this)),
      delegate_(new ThumbnailDelegate(icons_)),
      thumbnails_(
          new ThumbnailFeeder(std::max(thumbnail.width(), thumbnail.height()), this, source)),
      visible_timer_(new QTimer(this)) {
  files_->setHorizontalHeaderLabels(ExplorerColumns());
  icons_->setModel(files_);
  SetUpIconList(icons_, thumbnail, check_boxes_ != CheckBoxes::kNone);
  icons_->setItemDelegate(delegate_);

  order_->setSourceModel(files_);
  report_->setModel(order_);
  report_->setSortingEnabled(true);
  // Unsorted until the user clicks a header: the folder's own order.
  report_->sortByColumn(-1, Qt::AscendingOrder);
  // This must follow both setModel calls: setModel gives a view a new selection model, and
  // connections to the earlier one would no longer report anything.
  for (QItemSelectionModel* selection : {icons_->selectionModel(), report_->selectionModel()})
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this, selection] { FollowSelection(selection); });
  report_->setRootIsDecorated(false);
  report_->setItemsExpandable(false);
  report_->setUniformRowHeights(true);
  report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  report_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  report_->setColumnWidth(0, kNameColumnWidth);
  // The end of a name tells its number and type; the icon view shortens it the same way.
  report_->setTextElideMode(Qt::ElideMiddle);

  // Scrolling and resizing come in bursts; the rows in sight are found once after, and
  // after the list's own new layout, which waits 100 ms after a resize.
  visible_timer_->setSingleShot(true);
  visible_timer_->setInterval(kVisibleSettleMs);
  connect(visible_timer_, &QTimer::timeout, this, &ExplorerView::PrioritiseVisible);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(report_)}) {
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, visible_timer_,
            qOverload<>(&QTimer::start));
    // A new layout moves the rows without scrolling.
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, visible_timer_,
            qOverload<>(&QTimer::start));
    // Resize events go to the viewport, so the filter sits there and not on the view.
    view->viewport()->installEventFilter(this);
  }

  addWidget(icons_);
  addWidget(report_);
  connect(thumbnails_, &ThumbnailFeeder::Loaded, this, &ExplorerView::ThumbnailLoaded);
  connect(thumbnails_, &ThumbnailFeeder::Failed, this, &ExplorerView::ThumbnailFailed);
  // Comes last because it needs both views in the stack and the delegate and timer in place.
  SetViewMode(0);
}

QList<QStandardItem*> ExplorerView::Row(const QFileInfo& file, const Ticks& ticks, int row) const {
  // An empty Ticks is tested before it is called, since calling an empty std::function throws; the
  // boxes then start unticked.
  QList<QStandardItem*> items = ExplorerRow(file, check_boxes_ == CheckBoxes::kNone
                                                      ? std::nullopt
                                                      : std::optional<bool>(ticks && ticks(row)));
  // Clearing this flag stops clicks from changing the box but leaves the check state, so the box
  // is still drawn and code can still set it.
  if (check_boxes_ != CheckBoxes::kClickable)
    items[0]->setFlags(items[0]->flags() & ~Qt::ItemIsUserCheckable);
  return items;
}

void ExplorerView::ShowFiles(const QFileInfoList& files, const Ticks& ticks) {
  thumbnails_->Forget();
  files_->removeRows(0, files_->rowCount());
  QStringList paths;
  for (int row = 0; row < files.size(); ++row) {
    paths << files[row].absoluteFilePath();
    files_->appendRow(Row(files[row], ticks, row));
  }
  // The index must be ready before loading starts, because a thumbnail whose path is not in it is
  // dropped.
  IndexRows();
  thumbnails_->Load(paths);
}

void ExplorerView::UpdateFiles(const QFileInfoList& files, const Ticks& ticks) {
  QHash<QString, QString> stamps;
  QStringList paths;
  for (const QFileInfo& file : files) {
    paths << file.absoluteFilePath();
    stamps.insert(paths.back(), FileStamp(file));
  }
  // Goes from the bottom up, so that removing a row does not shift the rows still to be checked. A
  // replaced file loses its row here and gets a new one below, which also has its thumbnail read
  // again.
  for (int row = files_->rowCount() - 1; row >= 0; --row) {
    const QStandardItem* item = files_->item(row);
    const auto stamp = stamps.constFind(item->data(kPathRole).toString());
    if (stamp == stamps.cend() || *stamp != item->data(kStampRole).toString())
      files_->removeRow(row);
  }
  // The rows left are in the files' order, so each new file goes where the first row
  // differs.
  QStringList added;
  // With rows A, C and files A, B, C, row 0 matches, B is inserted at row 1, and C then matches at
  // row 2. This works only if both lists use the same order. Rows that stay keep their ticks, as
  // ticks is asked for new rows only.
  for (int row = 0; row < files.size(); ++row) {
    if (row < files_->rowCount() && files_->item(row)->data(kPathRole) == paths[row]) continue;
    files_->insertRow(row, Row(files[row], ticks, row));
    added << paths[row];
  }
  // Insertions and removals shift the rows below them, so the whole index is rebuilt.
  IndexRows();
  thumbnails_->Load(added);
  visible_timer_->start();
}

void ExplorerView::SetViewMode(int mode) {
  view_mode_ = mode;
  // Only mode 4 shows the report. A mode other than 0, 4 or 5 is stored as given and shows the
  // icon view with one text line and neither look switched on.
  setCurrentWidget(mode == 4 ? static_cast<QWidget*>(report_) : icons_);
  delegate_->SetLook(mode == 0, mode == 5);
  SetIconGrid(icons_, mode == 0 ? kDetailLines : 1, check_boxes_ != CheckBoxes::kNone);
  icons_->viewport()->update();
  visible_timer_->start();
}

QString ExplorerView::PathAt(int row) const {
  return files_->index(row, 0).data(kPathRole).toString();
}

bool ExplorerView::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed here; the base class decides whether it goes on to the viewport.
  if (event->type() == QEvent::Resize) visible_timer_->start();
  return QStackedWidget::eventFilter(watched, event);
}

void ExplorerView::IndexRows() {
  rows_.clear();
  // If a path is listed twice, the later row replaces the earlier one in the index.
  for (int row = 0; row < files_->rowCount(); ++row) rows_.insert(PathAt(row), row);
}

void ExplorerView::FollowSelection(QItemSelectionModel* from) {
  // Selecting in the other view emits selectionChanged again, which would call this method back;
  // the flag ends the exchange after one copy.
  if (following_selection_) return;
  following_selection_ = true;
  if (from == icons_->selectionModel()) {
    report_->selectionModel()->select(order_->mapSelectionFromSource(from->selection()),
                                      QItemSelectionModel::ClearAndSelect);
  } else {
    // A row selected in the report brings its four columns along, so readers of the icon view's
    // selection must pick out column 0 to count files.
    icons_->selectionModel()->select(order_->mapSelectionToSource(from->selection()),
                                     QItemSelectionModel::ClearAndSelect);
  }
  following_selection_ = false;
}

void ExplorerView::PrioritiseVisible() {
  // The cast holds because the stack contains only the icon view and the report.
  auto* view = static_cast<QAbstractItemView*>(currentWidget());
  // Every row is asked: in the grid, items of one line differ in height, so their rows do
  // not order by position (a few thousand rectangles take a moment, once per pause).
  const QRect sight = view->viewport()->rect();
  QStringList visible;
  for (int row = 0; row < files_->rowCount(); ++row) {
    const QModelIndex index = files_->index(row, 0);
    // visualRect needs an index of the view's own model, which for the report is the sorting
    // proxy. The paths are still gathered in the source model's order, not in the sorted one.
    const QModelIndex shown = view == report_ ? order_->mapFromSource(index) : index;
    if (view->visualRect(shown).intersects(sight)) visible << PathAt(row);
  }
  thumbnails_->Prioritise(visible);
}

void ExplorerView::ThumbnailLoaded(const QString& path, const QImage& thumbnail) {
  // The file may have left the list while its thumbnail was being read; -1 then drops the result.
  const int row = rows_.value(path, -1);
  if (row >= 0)
    files_->item(row)->setIcon(CentredIcon(thumbnail, icons_->iconSize(), ThumbnailRatio()));
}

void ExplorerView::ThumbnailFailed(const QString& path, const QString& reason) {
  const int row = rows_.value(path, -1);
  if (row < 0) return;
  QStandardItem* item = files_->item(row);
  item->setIcon(BrokenIcon(icons_->iconSize(), ThumbnailRatio()));
  item->setData(reason, kBrokenRole);
  item->setToolTip(path + '\n' + tr("无法读取：%1").arg(reason));
}

}  // namespace zelu::gui
