/*
 * Runs a file picker in which the folder tree sets the folder, the type box and filter decide what
 * is listed, and the explorer view holds the choice. With multiple choice the check states in the
 * explorer's model are the record of what is chosen; with single choice it is the selection. No
 * separate list is kept, so the text panel, the OK button and the caller each ask ChosenFiles
 * again. OK and cancel both end in done, which saves the folder, root, view and panel width for
 * next time.
 */
#include "gui/browse/file_select_dialog.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/translate.h"
#include "gui/browse/explorer_view.h"
#include "gui/browse/folder_tree.h"
#include "gui/context/app_context.h"
#include "gui/controls/message_boxes.h"
#include "gui/controls/tool_icons.h"

namespace zelu::gui {

namespace {

// Carries a root kind on the root buttons and zone entries, and a view mode on the view entries;
// the handlers read it back to learn what was clicked.
constexpr const char* kKindProperty = "kind";
constexpr QSize kInitialSize(960, 640);
constexpr int kMemoHeight = 110;

// Where removable and other mounted drives appear; everything else is under "/" anyway.
bool IsDrive(const QString& mount_point) {
  // The closing slashes matter: /mnt/usb counts as a drive, while /mnt itself does not.
  return mount_point.startsWith("/media/") || mount_point.startsWith("/mnt/") ||
         mount_point.startsWith("/run/media/");
}

// /a/b// becomes /a/b, and the size test keeps the root folder / from turning into an empty path.
QString WithoutTrailingSlash(QString folder) {
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder;
}

QString DesktopFolder() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Falls back to the home folder when no desktop is set or its folder does not exist.
  return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

QStringList Drives() {
  QStringList drives{QDir::rootPath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && IsDrive(volume.rootPath()))
      drives << volume.rootPath();
  // A mount point can be reported more than once. The first of equal entries stays, so / remains
  // on top.
  drives.removeDuplicates();
  return drives;
}

// A root kind's top of the tree and its folders.
std::pair<TreeTop, QStringList> RootOf(int kind, const RegistrySettings& folders) {
  const auto folder = [](const std::string& path) {
    return std::pair{TreeTop::kFolder,
                     QStringList{WithoutTrailingSlash(QString::fromStdString(path))}};
  };
  // A kind without its own case gets the desktop.
  switch (kind) {
    case kRootDrives:
      return {TreeTop::kDrives, Drives()};
    case kRootAlbum:
      return folder(folders.album_folder);
    case kRootCapture:
      return folder(folders.capture_folder);
    case kRootIcon:
      return folder(folders.icon_folder);
    case kRootImport:
      return folder(folders.import_folder);
    default:
      return {TreeTop::kDesktop, {DesktopFolder()}};
  }
}

QPushButton* Button(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  return button;
}

}  // namespace

FileSelectDialog::FileSelectDialog(const QString& start_folder, bool multiple, QSize thumbnail,
                                   int listing_kind, const AppContext& context, QWidget* parent)
    : QDialog(parent), multiple_(multiple), filter_(listing_kind), context_(context) {
  setObjectName("fmFileSelect");
  setWindowTitle(multiple ? tr("文件选择 -- 选择框中打勾的文件为选中文件") : tr("文件选择"));
  if (context_.start.folder) korsoft_path_ = context_.start.folder->RegistryFile();
  // Loaded before the panels are built, because the splitter, the view and the first folder below
  // come from it.
  settings_ = FileSelectSettings::Load(korsoft_path_);

  // Must exist before BuildRightPanel, which connects to its model and selection.
  files_ = new ExplorerView(thumbnail, multiple_ ? ExplorerView::CheckBoxes::kSetByOwner
                                                 : ExplorerView::CheckBoxes::kNone);
  splitter_ = new QSplitter(Qt::Horizontal);
  splitter_->setChildrenCollapsible(false);
  // The left panel is built first: it creates the tree, counter and text box that the handlers
  // connected in the right panel use.
  splitter_->addWidget(BuildLeftPanel());
  splitter_->addWidget(BuildRightPanel());
  splitter_->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->addWidget(BuildToolBar());
  layout->addWidget(splitter_, 1);
  resize(kInitialSize);
  // A stored left width of 200 leaves 960 - 200 = 760 for the file list.
  splitter_->setSizes({settings_.left_width, kInitialSize.width() - settings_.left_width});
  // Needs the view menu that BuildToolBar made, since it ticks the matching entry.
  SetView(settings_.view);

  // Connected once the widgets ReadFolder uses exist, and before the first folder is shown, so
  // that this change of folder can fill the list.
  connect(tree_, &FolderTree::FolderChanged, this, &FileSelectDialog::ReadFolder);
  const QString stored = QString::fromStdString(settings_.folder);
  // A folder given by the caller comes first, then the remembered one if it still exists, then the
  // home folder. The remembered folder is opened under its remembered root; the other two start
  // from the desktop root.
  if (!start_folder.isEmpty()) {
    SwitchRoot(kRootDesktop);
    ShowFolder(start_folder);
  } else if (!stored.isEmpty() && QFileInfo(stored).isDir()) {
    SwitchRoot(settings_.root_kind);
    ShowFolder(stored);
  } else {
    SwitchRoot(kRootDesktop);
    ShowFolder(QDir::homePath());
  }
}

QToolBar* FileSelectDialog::BuildToolBar() {
  auto* bar = new QToolBar(this);
  bar->setObjectName("ToolBar1");
  bar->setIconSize(QSize(32, 32));
  // The captions passed in are only marked by QT_TR_NOOP; the tr calls in here look up the
  // translation at run time.
  const auto root_button = [&](const char* name, const char* caption, int kind, const QIcon& icon) {
    QToolButton* button = NewToolButton(bar, name, tr(caption), tr(caption), icon);
    button->setProperty(kKindProperty, kind);
    connect(button, &QToolButton::clicked, this, &FileSelectDialog::ChooseRoot);
    return button;
  };
  root_button("tBtnDesktop", QT_TR_NOOP("桌面"), kRootDesktop, ToolIcon("desktop"));
  root_button("tBtnMyComputer", QT_TR_NOOP("我的电脑"), kRootDrives, ToolIcon("computer"));
  // No network neighbourhood to browse here; the button stays for its name.
  QToolButton* network =
      root_button("tBtnNetNeighbor", QT_TR_NOOP("网上邻居"), kRootNetwork, QIcon());
  HideOnToolBar(bar, network);
  root_button("tBtnLocalAlbum", QT_TR_NOOP("本地相册"), kRootAlbum, ToolIcon("album"));

  QToolButton* zones =
      NewToolButton(bar, "tBtnMyZone", tr("我的分区"), tr("我的分区"), ToolIcon("zones"));
  auto* zone_menu = new QMenu(zones);
  zone_menu->setObjectName("PopupMenu1");
  for (const auto& [name, caption, kind] :
       {std::tuple{"PopMyZone", QT_TR_NOOP("屏幕捕捉区"), kRootCapture},
        std::tuple{"PopMyZone1", QT_TR_NOOP("图标/位图提取区"), kRootIcon},
        std::tuple{"PopMyZone2", QT_TR_NOOP("图像导入区"), kRootImport}}) {
    QAction* action = zone_menu->addAction(tr(caption));
    action->setObjectName(name);
    action->setProperty(kKindProperty, kind);
    connect(action, &QAction::triggered, this, &FileSelectDialog::ChooseRoot);
  }
  zones->setMenu(zone_menu);
  zones->setPopupMode(QToolButton::InstantPopup);

  bar->addSeparator();
  QToolButton* view =
      NewToolButton(bar, "tBtnView", tr("查看方式"), tr("查看方式"), ToolIcon("view"));
  view_menu_ = new QMenu(view);
  view_menu_->setObjectName("PopupMenu2");
  // An action group is exclusive by default, so one view mode is ticked at a time.
  auto* modes = new QActionGroup(view_menu_);
  for (const auto& [name, caption, mode] : {std::tuple{"NView0", QT_TR_NOOP("缩略图"), 0},
                                            std::tuple{"NView5", QT_TR_NOOP("简单缩略图"), 5},
                                            std::tuple{"NView4", QT_TR_NOOP("详细资料"), 4}}) {
    QAction* action = view_menu_->addAction(tr(caption));
    action->setObjectName(name);
    action->setProperty(kKindProperty, mode);
    action->setCheckable(true);
    modes->addAction(action);
  }
  view->setMenu(view_menu_);
  view->setPopupMode(QToolButton::InstantPopup);
  connect(modes, &QActionGroup::triggered, this, &FileSelectDialog::ChooseView);
  return bar;
}

QWidget* FileSelectDialog::BuildLeftPanel() {
  left_ = new QWidget;
  left_->setObjectName("PanelLeft");
  tree_ = new FolderTree(left_);
  tree_->setObjectName("VET");
  count_ = new QLabel(left_);
  count_->setObjectName("lblSelect");
  memo_ = new QPlainTextEdit(left_);
  memo_->setObjectName("MemoSelect");
  memo_->setReadOnly(true);
  memo_->setFixedHeight(kMemoHeight);
  auto* layout = new QVBoxLayout(left_);
  layout->setContentsMargins(4, 0, 0, 0);
  layout->addWidget(tree_, 1);
  layout->addWidget(count_);
  layout->addWidget(memo_);
  return left_;
}

QWidget* FileSelectDialog::BuildRightPanel() {
  auto* right = new QWidget;
  right->setObjectName("PanelRight");
  types_ = new QComboBox(right);
  types_->setObjectName("cbFilter");
  // Entries are added in the filter's order, because ReadFolder passes the box's index back as the
  // entry number.
  for (const FilterEntry& entry : filter_.entries())
    // The descriptions are literals: their data ends with the text.
    types_->addItem(QString::fromUtf8(Tr(entry.description.data())));
  types_->setCurrentIndex(0);
  auto* type_label = new QLabel(tr("文件类型："), right);
  type_label->setObjectName("Label1");
  auto* type_row = new QHBoxLayout;
  type_row->addWidget(type_label);
  type_row->addWidget(types_, 1);

  files_->setParent(right);
  files_->icons()->setObjectName("FileList");
  files_->report()->setObjectName("FileListReport");

  QPushButton* all = Button("BtnSelAll", tr("全选"));
  QPushButton* none = Button("BtnSelNone", tr("全部不选"));
  QPushButton* invert = Button("BtnSelInvert", tr("反选"));
  QPushButton* ok = Button("BtnOK", tr("确定"));
  QPushButton* cancel = Button("BtnCancel", tr("取消"));
  // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press one of
  // them.
  for (QPushButton* button : {all, none, invert, ok, cancel}) button->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {all, none, invert}) {
    button->setVisible(multiple_);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(right);
  layout->setContentsMargins(0, 0, 4, 0);
  layout->addLayout(type_row);
  layout->addWidget(files_, 1);
  layout->addLayout(buttons);

  // Connected after the box is filled: adding the first entry already changes the current index
  // and would run ReadFolder in the middle of building.
  connect(types_, &QComboBox::currentIndexChanged, this, &FileSelectDialog::ReadFolder);
  connect(all, &QPushButton::clicked, this, &FileSelectDialog::TickAll);
  connect(none, &QPushButton::clicked, this, &FileSelectDialog::TickNone);
  connect(invert, &QPushButton::clicked, this, &FileSelectDialog::InvertTicks);
  connect(ok, &QPushButton::clicked, this, &FileSelectDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &FileSelectDialog::reject);
  // The icon view's selection is enough, as the explorer copies the report's selection into it.
  QItemSelectionModel* selection = files_->icons()->selectionModel();
  // With multiple choice, selecting also ticks. This is connected before RefillChoice, so the
  // ticks are already up to date when the choice is read.
  if (multiple_)
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &FileSelectDialog::TickSelection);
  connect(selection, &QItemSelectionModel::selectionChanged, this, &FileSelectDialog::RefillChoice);
  // itemChanged also fires when a thumbnail or tooltip arrives. RefillChoice rebuilds its text
  // from scratch, so the extra calls do no harm.
  connect(files_->model(), &QStandardItemModel::itemChanged, this, &FileSelectDialog::RefillChoice);
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(files_->icons()),
                                  static_cast<QAbstractItemView*>(files_->report())})
    connect(view, &QAbstractItemView::doubleClicked, this, &FileSelectDialog::ConfirmOnDoubleClick);
  return right;
}

QStringList FileSelectDialog::ChosenFiles() const {
  QStringList chosen;
  const QStandardItemModel* model = files_->model();
  if (multiple_) {
    // Files come out in list order, not in the order they were ticked.
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->item(row)->checkState() == Qt::Checked) chosen << files_->PathAt(row);
    return chosen;
  }
  // The report allows several selected rows even in single mode; the topmost row of the model then
  // counts.
  const QList<int> selected = SelectedRows();
  if (!selected.isEmpty()) chosen << files_->PathAt(selected.front());
  return chosen;
}

QList<int> FileSelectDialog::SelectedRows() const {
  // The icon view selects only the name column, the report whole rows.
  QList<int> rows;
  // Without the column test, a row selected in the report would be counted once for each of its
  // four columns, and ConfirmOnDoubleClick would never see exactly one.
  for (const QModelIndex& index : files_->icons()->selectionModel()->selectedIndexes())
    if (index.column() == 0) rows << index.row();
  // The selection lists its indexes in no promised row order, and ChosenFiles takes the front as
  // the topmost.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Runs for cancel as well as OK, so a cancelled dialog also remembers its folder, root, view and
// width.
void FileSelectDialog::done(int result) {
  settings_.root_kind =
      StoredRootKind(top_, tree_->Roots().value(0).toStdString(), context_.registry);
  settings_.folder = tree_->CurrentFolder().toStdString();
  settings_.view = files_->ViewMode();
  settings_.left_width = left_->width();
  // A Korsoft.ini that cannot be read or written costs only the remembered values.
  if (!korsoft_path_.empty()) settings_.Store(korsoft_path_);
  QDialog::done(result);
}

void FileSelectDialog::SwitchRoot(int kind) {
  // Kinds 0 and 1 are both the desktop.
  if (kind != kRootDrives && (kind < kRootAlbum || kind > kRootImport)) kind = kRootDesktop;
  // Compared after the kind has been normalised, so equal kinds mean the same roots and the tree
  // is left as it is.
  if (kind == root_kind_) return;
  root_kind_ = kind;
  QStringList roots;
  // Fills both parts from one result; top_ is kept because done needs it to work out the root kind
  // to store.
  std::tie(top_, roots) = RootOf(kind, context_.registry);
  tree_->SetRoots(roots);
}

void FileSelectDialog::ChooseRoot() {
  const int before = root_kind_;
  // sender() is null unless a signal is being delivered, so this slot must not be called directly.
  SwitchRoot(sender()->property(kKindProperty).toInt());
  // Only a change of root moves to the new root's first folder; clicking the active root keeps the
  // current folder.
  if (root_kind_ != before) tree_->BrowseTo(tree_->Roots().value(0));
}

void FileSelectDialog::ChooseView(QAction* action) {
  SetView(action->property(kKindProperty).toInt());
}

void FileSelectDialog::SetView(int mode) {
  // The mode can come from the stored settings, so an unknown value falls back to thumbnails.
  if (mode != 4 && mode != 5) mode = 0;
  files_->SetViewMode(mode);
  // setChecked does not emit triggered, so ticking the entry does not call ChooseView again.
  for (QAction* action : view_menu_->actions())
    action->setChecked(action->property(kKindProperty).toInt() == mode);
}

void FileSelectDialog::ShowFolder(const QString& folder) {
  // A folder that the current roots do not reach is tried again under the drives, whose first root
  // is /. The result of the second try is not checked, and the drives stay as the root either way.
  if (tree_->BrowseTo(folder)) return;
  SwitchRoot(kRootDrives);
  tree_->BrowseTo(folder);
}

void FileSelectDialog::ReadFolder() {
  const QString folder = tree_->CurrentFolder();
  // An empty box has index -1, which would become a huge number as std::size_t; it is raised to 0
  // first.
  const auto entry = static_cast<std::size_t>(std::max(0, types_->currentIndex()));
  QFileInfoList listed;
  // QDir takes an empty path as the working directory, so no folder must give an empty list
  // instead.
  if (!folder.isEmpty()) {
    // Subfolders are offered to the filter too, marked by isDir. Hidden entries are left out
    // because QDir::Hidden is not asked for.
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
      if (filter_.Lists(info.absoluteFilePath().toStdString(), info.isDir(), entry)) listed << info;
  }
  // The rows are replaced as a whole, so ticks do not survive a change of folder or type.
  files_->ShowFiles(listed);
  // Removing rows does not emit itemChanged, so the choice is refreshed by hand.
  RefillChoice();
}

// Touches only rows whose selection changed. With row 2 selected and every file ticked by TickAll,
// a plain click on row 5 unticks row 2, leaves row 5 ticked and keeps the other ticks.
void FileSelectDialog::TickSelection(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
  QStandardItemModel* model = files_->model();
  const auto tick = [model](const QItemSelection& items, Qt::CheckState state) {
    // Only the name column carries a check box; setting a state on the other columns would give
    // them one too.
    for (const QModelIndex& index : items.indexes())
      if (QStandardItem* item = model->itemFromIndex(index); item && index.column() == 0)
        item->setCheckState(state);
  };
  tick(deselected, Qt::Unchecked);
  tick(selected, Qt::Checked);
}

void FileSelectDialog::TickAll() {
  // Changes the ticks but not the selection. Each item that changes emits itemChanged, which
  // refreshes the choice.
  for (int row = 0; row < files_->model()->rowCount(); ++row)
    files_->model()->item(row)->setCheckState(Qt::Checked);
}

void FileSelectDialog::TickNone() {
  for (int row = 0; row < files_->model()->rowCount(); ++row)
    files_->model()->item(row)->setCheckState(Qt::Unchecked);
}

void FileSelectDialog::InvertTicks() {
  for (int row = 0; row < files_->model()->rowCount(); ++row) {
    QStandardItem* item = files_->model()->item(row);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

void FileSelectDialog::RefillChoice() {
  // Runs after each change of tick or selection, so the text and the count come from the same
  // fresh list.
  QStringList lines = ChosenFiles();
  // Ticked files by their names; the single choice by its path.
  if (multiple_)
    for (QString& line : lines) line = QFileInfo(line).fileName();
  memo_->setPlainText(lines.join('\n'));
  count_->setText(tr("选择文件：%1 个").arg(lines.size()));
}

void FileSelectDialog::ConfirmOnDoubleClick() {
  // With multiple choice a double click does not close the dialog, and with several rows selected
  // it would be unclear which file was meant.
  if (!multiple_ && SelectedRows().size() == 1) Confirm();
}

void FileSelectDialog::Confirm() {
  // With nothing chosen, the dialog stays open after the message, so an accepted dialog had at
  // least one file.
  if (ChosenFiles().isEmpty()) {
    Boxes().ShowTitleBox(tr("请至少选择一个文件！"));
    return;
  }
  accept();
}

std::optional<QStringList> SelectFiles(const QString& start_folder, bool multiple, QSize thumbnail,
                                       int listing_kind, const AppContext& context,
                                       QWidget* parent) {
  FileSelectDialog dialog(start_folder, multiple, thumbnail, listing_kind, context, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // exec only hides the dialog, so its model can still be read here; the paths are copied out
  // before it is destroyed.
  return dialog.ChosenFiles();
}

}  // namespace zelu::gui
