#include "browse/picture_lists.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "browse/explorer_rows.h"
#include "browse/folder_pictures.h"
#include "browse/icon_list.h"
#include "browse/thumbnail_delegate.h"
#include "browse/to_process_view.h"

namespace zelu::gui {

namespace {

constexpr int kToProcessHeight = 188;
constexpr int kRemoveDelayMs = 50;
constexpr const char* kTagProperty = "tag";
constexpr int kDetailLines = 3;  // name, size and date
constexpr int kNameColumnWidth = 240;
// Copying a batch of pictures in changes the folder many times; it is read once after.
constexpr int kFolderSettleMs = 200;
constexpr int kVisibleSettleMs = 150;

std::vector<std::string> ToStdStrings(const QStringList& list) {
  std::vector<std::string> strings;
  strings.reserve(static_cast<std::size_t>(list.size()));
  for (const QString& text : list) strings.push_back(text.toStdString());
  return strings;
}

QPushButton* Button(const char* name, const QString& caption, const QString& tip) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setToolTip(tip);
  return button;
}

QLabel* CountLabel(const char* name, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text));
  label->setObjectName(name);
  return label;
}

// A list with its buttons and count in a column on its right.
QWidget* WithColumn(QWidget* list, std::initializer_list<QWidget*> column, QWidget* parent) {
  auto* part = new QWidget(parent);
  auto* layout = new QHBoxLayout(part);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(list, 1);
  auto* side = new QVBoxLayout;
  for (QWidget* widget : column) side->addWidget(widget);
  side->addStretch();
  layout->addLayout(side);
  return part;
}

// The thumbnail centred in a cell of the list's icon size, so that the names line up
// under pictures of every shape.
QIcon IconOf(const QImage& thumbnail, QSize cell_size) {
  const QImage fitted =
      thumbnail.width() > cell_size.width() || thumbnail.height() > cell_size.height()
          ? thumbnail.scaled(cell_size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
          : thumbnail;
  QImage cell(cell_size, QImage::Format_ARGB32_Premultiplied);
  cell.fill(Qt::transparent);
  QPainter painter(&cell);
  painter.drawImage((cell_size.width() - fitted.width()) / 2,
                    (cell_size.height() - fitted.height()) / 2, fitted);
  painter.end();
  return QIcon(QPixmap::fromImage(cell));
}

}  // namespace

PictureLists::PictureLists(ThumbnailBox thumbnail_size, QWidget* parent,
                           const ThumbnailSource& source)
    : QWidget(parent),
      explorer_thumbnails_(
          new ThumbnailFeeder(std::max(thumbnail_size.width, thumbnail_size.height), this, source)),
      to_process_thumbnails_(new ThumbnailFeeder(
          std::max(ToProcessView::kThumbnail.width(), ToProcessView::kThumbnail.height()), this,
          source)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BuildToProcessPart());
  layout->addWidget(BuildExplorerPart(thumbnail_size), 1);
  connect(explorer_thumbnails_, &ThumbnailFeeder::Loaded, this,
          &PictureLists::ExplorerThumbnailLoaded);
  connect(to_process_thumbnails_, &ThumbnailFeeder::Loaded, this,
          &PictureLists::ToProcessThumbnailLoaded);
  SetViewMode(0);
}

QWidget* PictureLists::BuildToProcessPart() {
  to_process_ = new ToProcessView;
  to_process_->setObjectName("ListSelFile");
  to_process_->installEventFilter(this);
  QPushButton* remove =
      Button("BtnRemoveSel", QStringLiteral("去除选中"), QStringLiteral("从待处理列表去除选中图片"));
  QPushButton* clear =
      Button("SpeedButton5", QStringLiteral("清空列表"), QStringLiteral("将待处理列表清空"));
  to_process_count_ = CountLabel("lblSelCount", ToProcessCountText(0));
  QWidget* part = WithColumn(to_process_, {remove, clear, to_process_count_}, this);
  part->setFixedHeight(kToProcessHeight);

  // A double click removes the entry, once the click itself is over.
  remove_timer_ = new QTimer(this);
  remove_timer_->setObjectName("Timer1");
  remove_timer_->setSingleShot(true);
  remove_timer_->setInterval(kRemoveDelayMs);
  connect(to_process_, &QAbstractItemView::doubleClicked, remove_timer_,
          qOverload<>(&QTimer::start));
  connect(remove_timer_, &QTimer::timeout, this, &PictureLists::RemoveSelected);
  connect(remove, &QPushButton::clicked, this, &PictureLists::RemoveSelected);
  connect(clear, &QPushButton::clicked, this, &PictureLists::ClearToProcess);
  connect(to_process_, &ToProcessView::FilesDropped, this, &PictureLists::AddToProcess);
  return part;
}

QWidget* PictureLists::BuildExplorerPart(ThumbnailBox thumbnail_size) {
  pictures_ = new QStandardItemModel(this);
  pictures_->setHorizontalHeaderLabels(ExplorerColumns());
  connect(pictures_, &QStandardItemModel::itemChanged, this, &PictureLists::TickChanged);
  watcher_ = new QFileSystemWatcher(this);
  update_timer_ = new QTimer(this);
  update_timer_->setSingleShot(true);
  update_timer_->setInterval(kFolderSettleMs);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, update_timer_,
          qOverload<>(&QTimer::start));
  connect(update_timer_, &QTimer::timeout, this, &PictureLists::UpdateFolder);
  // Scrolling and resizing come in bursts too; the rows in sight are found once after,
  // and after the list's own new layout, which waits 100 ms after a resize.
  visible_timer_ = new QTimer(this);
  visible_timer_->setSingleShot(true);
  visible_timer_->setInterval(kVisibleSettleMs);
  connect(visible_timer_, &QTimer::timeout, this, &PictureLists::PrioritiseVisible);

  icons_ = new QListView;
  icons_->setObjectName("MyFileLB");
  icons_->setModel(pictures_);
  SetUpIconList(icons_, QSize(thumbnail_size.width, thumbnail_size.height), true);
  delegate_ = new ThumbnailDelegate(icons_);
  icons_->setItemDelegate(delegate_);
  icons_->installEventFilter(this);
  icons_->viewport()->installEventFilter(this);

  report_ = new QTreeView;
  report_->setObjectName("MyFileLBReport");
  report_->setModel(pictures_);
  report_->setSelectionModel(icons_->selectionModel());
  report_->setRootIsDecorated(false);
  report_->setItemsExpandable(false);
  report_->setUniformRowHeights(true);
  report_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  report_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  report_->setColumnWidth(0, kNameColumnWidth);
  report_->installEventFilter(this);
  report_->viewport()->installEventFilter(this);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(report_)})
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, visible_timer_,
            qOverload<>(&QTimer::start));

  views_ = new QStackedWidget;
  views_->addWidget(icons_);
  views_->addWidget(report_);

  QList<QWidget*> column;
  for (const auto& [name, caption, tip, tag] :
       {std::tuple{"BtnSelAll", "全选", "全选该目录下图片", ToProcessRules::kTickAll},
        std::tuple{"BtnSelNo", "全不选", "该目录下图片全部不选", ToProcessRules::kTickNone},
        std::tuple{"BtnSelInvert", "反选", "该目录下图片全部反选", ToProcessRules::kInvert}}) {
    QPushButton* button = Button(name, QString::fromUtf8(caption), QString::fromUtf8(tip));
    button->setProperty(kTagProperty, tag);
    connect(button, &QPushButton::clicked, this, &PictureLists::SelectionButtonClicked);
    column << button;
  }
  picture_count_ = CountLabel("lblWaitSel", PictureCountText(0));
  return WithColumn(views_, {column[0], column[1], column[2], picture_count_}, this);
}

void PictureLists::ShowFolder(const QString& folder) {
  folder_ = folder.isEmpty() ? folder : QDir::cleanPath(folder);
  explorer_thumbnails_->Forget();
  update_timer_->stop();
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  if (!folder_.isEmpty()) watcher_->addPath(folder_);
  const QFileInfoList pictures = folder_.isEmpty() ? QFileInfoList() : PicturesIn(folder_);
  QStringList paths;
  for (const QFileInfo& picture : pictures) paths << picture.absoluteFilePath();
  rules_.ShowFolder(folder_.toStdString(), ToStdStrings(paths));
  pictures_->removeRows(0, pictures_->rowCount());
  for (int row = 0; row < pictures.size(); ++row)
    pictures_->appendRow(ExplorerRow(pictures[row], rules_.ticked(static_cast<std::size_t>(row))));
  IndexRows();
  picture_count_->setText(QString::fromStdString(PictureCountText(paths.size())));
  explorer_thumbnails_->Load(paths);
}

void PictureLists::Refresh() { ShowFolder(folder_); }

void PictureLists::UpdateFolder() {
  const QFileInfoList pictures = PicturesIn(folder_);
  QHash<QString, QString> stamps;
  QStringList paths;
  for (const QFileInfo& picture : pictures) {
    paths << picture.absoluteFilePath();
    stamps.insert(paths.back(), FileStamp(picture));
  }
  for (int row = pictures_->rowCount() - 1; row >= 0; --row) {
    const QStandardItem* item = pictures_->item(row);
    const auto stamp = stamps.constFind(item->data(kPathRole).toString());
    if (stamp == stamps.cend() || *stamp != item->data(kStampRole).toString())
      pictures_->removeRow(row);
  }
  rules_.UpdatePictures(ToStdStrings(paths));
  // The rows left are in the folder's order, so each new picture goes where the first
  // row differs.
  QStringList added;
  for (int row = 0; row < pictures.size(); ++row) {
    if (row < pictures_->rowCount() && pictures_->item(row)->data(kPathRole) == paths[row])
      continue;
    pictures_->insertRow(row,
                         ExplorerRow(pictures[row], rules_.ticked(static_cast<std::size_t>(row))));
    added << paths[row];
  }
  IndexRows();
  picture_count_->setText(QString::fromStdString(PictureCountText(paths.size())));
  explorer_thumbnails_->Load(added);
  visible_timer_->start();
}

void PictureLists::IndexRows() {
  picture_rows_.clear();
  for (int row = 0; row < pictures_->rowCount(); ++row)
    picture_rows_.insert(pictures_->item(row)->data(kPathRole).toString(), row);
}

void PictureLists::PrioritiseVisible() {
  auto* view = static_cast<QAbstractItemView*>(views_->currentWidget());
  const auto rect = [&](int row) { return view->visualRect(pictures_->index(row, 0)); };
  // Rows run down the view in their order: the first one reaching into sight, then the
  // ones after it down to the viewport's bottom.
  int first = 0;
  for (int past = pictures_->rowCount(); first < past;) {
    const int middle = (first + past) / 2;
    if (rect(middle).bottom() < 0)
      first = middle + 1;
    else
      past = middle;
  }
  QStringList visible;
  const int bottom = view->viewport()->height();
  for (int row = first; row < pictures_->rowCount() && rect(row).top() < bottom; ++row)
    visible << pictures_->item(row)->data(kPathRole).toString();
  explorer_thumbnails_->Prioritise(visible);
}

void PictureLists::AddToProcess(const QStringList& paths) {
  rules_.Add(ToStdStrings(PicturesOf(paths)));
  ShowTicks();
  ShowToProcess();
}

QStringList PictureLists::ToProcess() const {
  QStringList paths;
  for (const std::string& path : rules_.to_process()) paths << QString::fromStdString(path);
  return paths;
}

void PictureLists::SetViewMode(int mode) {
  view_mode_ = mode;
  views_->setCurrentWidget(mode == 4 ? static_cast<QWidget*>(report_) : icons_);
  delegate_->SetLook(mode == 0, mode == 5);
  SetIconGrid(icons_, mode == 0 ? kDetailLines : 1, true);
  icons_->viewport()->update();
  visible_timer_->start();
}

int PictureLists::ViewMode() const { return view_mode_; }

void PictureLists::SetChangeHandlerEnabled(bool on) { change_handler_ = on; }

void PictureLists::Synchronise() {
  rules_.Synchronise();
  ShowToProcess();
}

bool PictureLists::eventFilter(QObject* watched, QEvent* event) {
  // Nothing is deleted from a list by a key, and no file ever.
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
    return true;
  if (event->type() == QEvent::Resize &&
      (watched == icons_->viewport() || watched == report_->viewport()))
    visible_timer_->start();
  return QWidget::eventFilter(watched, event);
}

void PictureLists::ShowTicks() {
  showing_ticks_ = true;
  for (int row = 0; row < pictures_->rowCount(); ++row)
    pictures_->item(row)->setCheckState(rules_.ticked(static_cast<std::size_t>(row))
                                            ? Qt::Checked
                                            : Qt::Unchecked);
  showing_ticks_ = false;
}

void PictureLists::ShowToProcess() {
  // The rules only drop entries or add them at the end, so the list is patched in place.
  const std::vector<std::string>& paths = rules_.to_process();
  QSet<QString> listed;
  for (const std::string& path : paths) listed.insert(QString::fromStdString(path));
  bool changed = false;
  for (int row = to_process_->count() - 1; row >= 0; --row) {
    const QString path = to_process_->item(row)->data(Qt::UserRole).toString();
    if (listed.contains(path)) continue;
    to_process_items_.remove(path);
    delete to_process_->takeItem(row);
    changed = true;
  }
  QStringList added;
  for (auto index = static_cast<std::size_t>(to_process_->count()); index < paths.size();
       ++index) {
    const QString path = QString::fromStdString(paths[index]);
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), to_process_);
    item->setData(Qt::UserRole, path);
    item->setToolTip(path);
    to_process_items_.insert(path, item);
    added << path;
  }
  to_process_thumbnails_->Load(added);
  to_process_count_->setText(QString::fromStdString(ToProcessCountText(paths.size())));
  if (changed || !added.isEmpty()) emit ToProcessChanged(static_cast<int>(paths.size()));
}

void PictureLists::TickChanged(QStandardItem* item) {
  if (showing_ticks_ || item->column() != 0) return;
  const auto row = static_cast<std::size_t>(item->row());
  const bool on = item->checkState() == Qt::Checked;
  // Other changes, a thumbnail arriving, come this way too.
  if (on == rules_.ticked(row)) return;
  rules_.SetTicked(row, on);
  if (change_handler_) Synchronise();
}

void PictureLists::SelectionButtonClicked() {
  rules_.ApplySelectionButton(sender()->property(kTagProperty).toInt());
  ShowTicks();
  ShowToProcess();
}

void PictureLists::RemoveSelected() {
  std::vector<std::string> selected;
  for (const QListWidgetItem* item : to_process_->selectedItems())
    selected.push_back(item->data(Qt::UserRole).toString().toStdString());
  rules_.RemoveSelected(selected);
  ShowTicks();
  ShowToProcess();
  to_process_->clearSelection();
}

void PictureLists::ClearToProcess() {
  rules_.Clear();
  ShowTicks();
  ShowToProcess();
}

void PictureLists::ExplorerThumbnailLoaded(const QString& path, const QImage& thumbnail) {
  const int row = picture_rows_.value(path, -1);
  if (row >= 0) pictures_->item(row)->setIcon(IconOf(thumbnail, icons_->iconSize()));
}

void PictureLists::ToProcessThumbnailLoaded(const QString& path, const QImage& thumbnail) {
  if (QListWidgetItem* item = to_process_items_.value(path)) item->setIcon(IconOf(thumbnail, ToProcessView::kThumbnail));
}

}  // namespace zelu::gui
