/*
 * Joins two lists: the pictures waiting to be processed above, and the pictures of one folder with
 * tick boxes below. rules_ holds the ticks and the list to process; user actions change it first,
 * and ShowTicks and ShowToProcess then bring the widgets into line. Ticks made by hand come in
 * through TickChanged, which must tell them from changes the code makes itself. Changes on disk
 * are gathered by a timer into one UpdateFolder. Rows of the explorer and of rules_ must name the
 * same files in the same order, so the rules are always given a new listing before the view.
 */
#include "gui/browse/picture_lists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "gui/browse/explorer_view.h"
#include "gui/browse/folder_pictures.h"
#include "gui/browse/icon_list.h"
#include "gui/browse/to_process_view.h"

namespace zelu::gui {

namespace {

constexpr int kToProcessHeight = 188;
constexpr int kRemoveDelayMs = 50;
constexpr const char* kTagProperty = "tag";
// Copying a batch of pictures in changes the folder many times; it is read once after.
constexpr int kFolderSettleMs = 200;
// A picture written over in place changes nothing in its folder's entries, so the shown
// pictures are watched too, up to this many (each takes one of the user's inotify watches);
// beyond it only pictures added, removed or replaced by a new file show.
constexpr int kWatchedPicturesCap = 1000;

std::vector<std::string> ToStdStrings(const QStringList& list) {
  std::vector<std::string> strings;
  strings.reserve(static_cast<std::size_t>(list.size()));
  for (const QString& text : list) strings.push_back(text.toStdString());
  return strings;
}

// The object name is set on each button so that it can be found by it; the caption and tip arrive
// already translated.
QPushButton* Button(const char* name, const QString& caption, const QString& tip) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setToolTip(tip);
  return button;
}

// The counts as the labels show them.
QString ToProcessCountText(qsizetype count) {
  return QCoreApplication::translate("zelu::gui::PictureLists", "待处理图片\r\n%1 张").arg(count);
}

QString PictureCountText(qsizetype count) {
  return QCoreApplication::translate("zelu::gui::PictureLists", "可选择图片\r\n%1 张").arg(count);
}

QLabel* CountLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text);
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
  // Takes up the spare height, so the buttons and the count stay together at the top.
  side->addStretch();
  layout->addLayout(side);
  return part;
}

}  // namespace

// The upper list has its own feeder, sized by the longer side of its thumbnails, while the
// explorer is handed the same source for its own use.
PictureLists::PictureLists(ThumbnailBox thumbnail_size, QWidget* parent,
                           const ThumbnailSource& source)
    : QWidget(parent),
      to_process_thumbnails_(new ThumbnailFeeder(
          std::max(ToProcessView::kThumbnail.width(), ToProcessView::kThumbnail.height()), this,
          source)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BuildToProcessPart());
  // The stretch gives the explorer the height left over, as the upper part is fixed.
  layout->addWidget(BuildExplorerPart(thumbnail_size, source), 1);
  connect(to_process_thumbnails_, &ThumbnailFeeder::Loaded, this,
          &PictureLists::ToProcessThumbnailLoaded);
  connect(to_process_thumbnails_, &ThumbnailFeeder::Failed, this,
          [this](const QString& path, const QString& reason) {
            // The entry may have been removed while its thumbnail was loading; the lookup then
            // gives null and the result is dropped.
            if (QListWidgetItem* item = to_process_items_.value(path))
              to_process_->MarkBroken(item, reason);
          });
}

QWidget* PictureLists::BuildToProcessPart() {
  to_process_ = new ToProcessView;
  to_process_->setObjectName("ListSelFile");
  to_process_->installEventFilter(this);
  QPushButton* remove = Button("BtnRemoveSel", tr("去除选中"), tr("从待处理列表去除选中图片"));
  QPushButton* clear = Button("SpeedButton5", tr("清空列表"), tr("将待处理列表清空"));
  to_process_count_ = CountLabel("lblSelCount", ToProcessCountText(0));
  QWidget* part = WithColumn(to_process_, {remove, clear, to_process_count_}, this);
  part->setFixedHeight(kToProcessHeight);

  // A double click removes the entry, once the click itself is over.
  remove_timer_ = new QTimer(this);
  remove_timer_->setObjectName("Timer1");
  remove_timer_->setSingleShot(true);
  remove_timer_->setInterval(kRemoveDelayMs);
  // Starting the timer instead of removing at once keeps the item alive until the view has
  // finished handling the click. When it fires, RemoveSelected takes whatever is selected by then.
  connect(to_process_, &QAbstractItemView::doubleClicked, remove_timer_,
          qOverload<>(&QTimer::start));
  connect(remove_timer_, &QTimer::timeout, this, &PictureLists::RemoveSelected);
  connect(remove, &QPushButton::clicked, this, &PictureLists::RemoveSelected);
  connect(clear, &QPushButton::clicked, this, &PictureLists::ClearToProcess);
  connect(to_process_, &ToProcessView::FilesDropped, this, &PictureLists::AddToProcess);
  return part;
}

QWidget* PictureLists::BuildExplorerPart(ThumbnailBox thumbnail_size,
                                         const ThumbnailSource& source) {
  explorer_ = new ExplorerView(QSize(thumbnail_size.width, thumbnail_size.height),
                               ExplorerView::CheckBoxes::kClickable, nullptr, source);
  explorer_->icons()->setObjectName("MyFileLB");
  explorer_->report()->setObjectName("MyFileLBReport");
  explorer_->icons()->installEventFilter(this);
  explorer_->report()->installEventFilter(this);
  // itemChanged reports every kind of item change, not just ticks, so TickChanged has to sort them
  // out.
  connect(explorer_->model(), &QStandardItemModel::itemChanged, this, &PictureLists::TickChanged);
  watcher_ = new QFileSystemWatcher(this);
  update_timer_ = new QTimer(this);
  update_timer_->setSingleShot(true);
  update_timer_->setInterval(kFolderSettleMs);
  // Each signal restarts the single-shot timer, so the folder is read only after 200 ms of quiet:
  // changes at 0, 150 and 300 ms lead to one read at about 500 ms.
  connect(watcher_, &QFileSystemWatcher::directoryChanged, update_timer_,
          qOverload<>(&QTimer::start));
  connect(watcher_, &QFileSystemWatcher::fileChanged, update_timer_, qOverload<>(&QTimer::start));
  connect(update_timer_, &QTimer::timeout, this, &PictureLists::UpdateFolder);

  QList<QWidget*> column;
  // The three buttons share one slot and differ by the tag stored on them, which
  // SelectionButtonClicked reads back. QT_TR_NOOP only marks the texts for translation; tr looks
  // them up in the loop.
  for (const auto& [name, caption, tip, tag] :
       {std::tuple{"BtnSelAll", QT_TR_NOOP("全选"), QT_TR_NOOP("全选该目录下图片"),
                   ToProcessRules::kTickAll},
        std::tuple{"BtnSelNo", QT_TR_NOOP("全不选"), QT_TR_NOOP("该目录下图片全部不选"),
                   ToProcessRules::kTickNone},
        std::tuple{"BtnSelInvert", QT_TR_NOOP("反选"), QT_TR_NOOP("该目录下图片全部反选"),
                   ToProcessRules::kInvert}}) {
    QPushButton* button = Button(name, tr(caption), tr(tip));
    button->setProperty(kTagProperty, tag);
    connect(button, &QPushButton::clicked, this, &PictureLists::SelectionButtonClicked);
    column << button;
  }
  picture_count_ = CountLabel("lblWaitSel", PictureCountText(0));
  return WithColumn(explorer_, {column[0], column[1], column[2], picture_count_}, this);
}

void PictureLists::ShowFolder(const QString& folder) {
  // An empty path means no folder and is kept empty, because cleanPath is meant for real paths and
  // the checks below depend on isEmpty.
  folder_ = folder.isEmpty() ? folder : QDir::cleanPath(folder);
  // An update still pending belongs to the folder being left, and the new one is read in full here
  // anyway.
  update_timer_->stop();
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  // Watched before it is read, so a file that arrives during the reading still triggers an update.
  if (!folder_.isEmpty()) watcher_->addPath(folder_);
  const QFileInfoList pictures = folder_.isEmpty() ? QFileInfoList() : PicturesIn(folder_);
  QStringList paths;
  for (const QFileInfo& picture : pictures) paths << picture.absoluteFilePath();
  // The rules must know the new files first: ShowFiles asks for the tick of each row, and row n
  // has to mean the same picture in both.
  rules_.ShowFolder(folder_.toStdString(), ToStdStrings(paths));
  explorer_->ShowFiles(pictures, [this](int row) { return TickedAt(row); });
  WatchPictures(paths);
  picture_count_->setText(PictureCountText(paths.size()));
}

// Goes through the full ShowFolder path, with the watches set up anew, unlike UpdateFolder, which
// hands the view and the rules a changed listing of the same folder.
void PictureLists::Refresh() { ShowFolder(folder_); }

void PictureLists::UpdateFolder() {
  const QFileInfoList pictures = PicturesIn(folder_);
  QStringList paths;
  for (const QFileInfo& picture : pictures) paths << picture.absoluteFilePath();
  // Before the view again, for the same reason as in ShowFolder: the tick callback answers from
  // the rules by row.
  rules_.UpdatePictures(ToStdStrings(paths));
  explorer_->UpdateFiles(pictures, [this](int row) { return TickedAt(row); });
  // Set up again after every read, since the watcher drops a file that was removed or renamed, and
  // new pictures need a watch of their own.
  WatchPictures(paths);
  picture_count_->setText(PictureCountText(paths.size()));
  to_process_->MarkGoneEntries();
}

void PictureLists::WatchPictures(const QStringList& paths) {
  // Only the file watches are replaced; the one on the folder stays.
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  // The first 1000 in listing order are watched; in a folder of 1500 the last 500 are not, and mid
  // simply returns everything when there are fewer.
  const QStringList watched = paths.mid(0, kWatchedPicturesCap);
  if (!watched.isEmpty()) watcher_->addPaths(watched);
}

void PictureLists::AddToProcess(const QStringList& paths) {
  // Dropped paths may be folders or other files; PicturesOf turns them into plain picture paths
  // before the rules see them.
  rules_.Add(ToStdStrings(PicturesOf(paths)));
  ShowTicks();
  ShowToProcess();
}

QStringList PictureLists::ToProcess() const {
  QStringList paths;
  for (const std::string& path : rules_.to_process()) paths << QString::fromStdString(path);
  return paths;
}

void PictureLists::SetViewMode(int mode) { explorer_->SetViewMode(mode); }

int PictureLists::ViewMode() const { return explorer_->ViewMode(); }

// While this is off, a tick by hand is still recorded in the rules, but the list to process is not
// brought up to date by it; a call to Synchronise does that.
void PictureLists::SetChangeHandlerEnabled(bool on) { change_handler_ = on; }

void PictureLists::Synchronise() {
  rules_.Synchronise();
  ShowToProcess();
}

// Installed on the upper list and on both explorer views, so it sees their keys before they do.
// Returning true swallows Delete; all other events pass on.
bool PictureLists::eventFilter(QObject* watched, QEvent* event) {
  // Nothing is deleted from a list by a key, and no file ever.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
    return true;
  return QWidget::eventFilter(watched, event);
}

void PictureLists::ShowTicks() {
  // setCheckState emits itemChanged at once. The flag makes TickChanged ignore those calls, which
  // come from the rules and not from the user.
  showing_ticks_ = true;
  for (int row = 0; row < explorer_->model()->rowCount(); ++row)
    explorer_->model()->item(row)->setCheckState(TickedAt(row) ? Qt::Checked : Qt::Unchecked);
  showing_ticks_ = false;
}

// First drops the rows the rules no longer list, then appends what is missing at the end. With
// rows A, B, C and the rules at A, C, D, B is removed, leaving two rows, and index 2 adds D. This
// holds only while the rules keep the order of the entries that stay; an entry inserted in the
// middle would put rows and rules out of step.
void PictureLists::ShowToProcess() {
  // The rules only drop entries or add them at the end, so the list is patched in place.
  const std::vector<std::string>& paths = rules_.to_process();
  QSet<QString> listed;
  for (const std::string& path : paths) listed.insert(QString::fromStdString(path));
  bool changed = false;
  // From the bottom up, so that taking a row out does not move those not yet checked.
  for (int row = to_process_->count() - 1; row >= 0; --row) {
    const QString path = to_process_->item(row)->data(ToProcessView::kPathRole).toString();
    if (listed.contains(path)) continue;
    // Forgotten before the item is deleted, so that a thumbnail arriving late cannot reach it
    // through the map.
    to_process_items_.remove(path);
    // takeItem hands the item over to the caller, who has to delete it.
    delete to_process_->takeItem(row);
    changed = true;
  }
  QStringList added;
  // The rows left match the first entries of the rules, so the row count is the index of the first
  // one not yet shown.
  for (auto index = static_cast<std::size_t>(to_process_->count()); index < paths.size(); ++index) {
    const QString path = QString::fromStdString(paths[index]);
    to_process_items_.insert(path, to_process_->AddEntry(path));
    added << path;
  }
  to_process_thumbnails_->Load(added);
  to_process_count_->setText(ToProcessCountText(paths.size()));
  // Silent when nothing was added or dropped, so listeners hear of real changes only.
  if (changed || !added.isEmpty()) emit ToProcessChanged(static_cast<int>(paths.size()));
}

void PictureLists::TickChanged(QStandardItem* item) {
  // The check box sits in column 0; the other columns carry no tick.
  if (showing_ticks_ || item->column() != 0) return;
  const auto row = static_cast<std::size_t>(item->row());
  const bool on = item->checkState() == Qt::Checked;
  // Other changes, a thumbnail arriving, come this way too.
  if (on == rules_.ticked(row)) return;
  rules_.SetTicked(row, on);
  // The tick is already in the rules at this point, which Synchronise needs to take it into
  // account.
  if (change_handler_) Synchronise();
}

void PictureLists::SelectionButtonClicked() {
  // sender() is set only while a signal is being delivered, so this slot cannot be called
  // directly.
  rules_.ApplySelectionButton(sender()->property(kTagProperty).toInt());
  ShowTicks();
  ShowToProcess();
}

void PictureLists::RemoveSelected() {
  // The paths are copied out first because ShowToProcess deletes the items they come from. With
  // nothing selected the rules get an empty list.
  std::vector<std::string> selected;
  for (const QListWidgetItem* item : to_process_->selectedItems())
    selected.push_back(item->data(ToProcessView::kPathRole).toString().toStdString());
  rules_.RemoveSelected(selected);
  // The rules may have changed ticks along with the list, so both are redrawn, as after every
  // button.
  ShowTicks();
  ShowToProcess();
  to_process_->clearSelection();
}

void PictureLists::ClearToProcess() {
  rules_.Clear();
  ShowTicks();
  ShowToProcess();
}

void PictureLists::ToProcessThumbnailLoaded(const QString& path, const QImage& thumbnail) {
  // Looked up by path, not row, because rows move while thumbnails load. An entry removed
  // meanwhile is no longer in the map, and its picture is ignored.
  if (QListWidgetItem* item = to_process_items_.value(path))
    item->setIcon(CentredIcon(thumbnail, ToProcessView::kThumbnail, ThumbnailRatio()));
}

}  // namespace zelu::gui
