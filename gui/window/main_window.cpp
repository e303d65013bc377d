/*
 * Lets the user gather pictures, run one operation, a combination or a saved scheme on them, and
 * read the report. These choices meet in Dispatch, which checks list and destination, gets the
 * command text and parses it; StartRun locks the panels and starts runs_, whose Finished signal
 * leads to ShowRunEnd. Renaming takes its own path through a dialog. Open must follow
 * construction, as it loads the batch settings into info_ and the controls; closing writes them
 * back. Handed-over files and an agreed quit wait for a run's end.
 */
#include "gui/window/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QThread>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "engine/batch/picture_collection.h"
#include "engine/batch/run_checks.h"
#include "engine/core/command_text.h"
#include "engine/core/file_functions.h"
#include "engine/core/translate.h"
#include "engine/formats/thumbnail_cache.h"
#include "engine/operations/catalogue.h"
#include "engine/operations/standard_operations.h"
#include "engine/schemes/scheme_folder.h"
#include "engine/startup/folder_picker_settings.h"
#include "gui/browse/file_pick.h"
#include "gui/browse/folder_tree.h"
#include "gui/browse/picture_lists.h"
#include "gui/context/window_handover.h"
#include "gui/controls/message_boxes.h"
#include "gui/controls/tool_icons.h"
#include "gui/notices/notice_panel.h"
#include "gui/operations/schemes/combine_dialog.h"
#include "gui/rename/rename_dialog.h"
#include "gui/window/advanced_dialog.h"
#include "gui/window/operation_dialogs.h"
#include "gui/window/overwrite_prompt.h"

namespace zelu::gui {

namespace {

// The number is the same colour with red in the lowest byte: 227 + 224 * 256 + 219 * 65536 =
// 14409955.
constexpr QColor kWindowColour(227, 224, 219);  // 14409955
constexpr QColor kToolBarColour(224, 224, 224);
constexpr int kToolBarHeight = 53;
constexpr const char* kTagProperty = "tag";
constexpr const char* kNoticeSection = "Notice";
constexpr const char* kNoticeConfigKey = "ConfigUrl";  // the server's ".../new/cnfg.asp"

// The tag of the tool button or menu item that sent a signal.
int TagOf(QObject* sender) { return sender ? sender->property(kTagProperty).toInt() : 0; }

// The pictures a run takes from the list: every file once, however many paths lead to it.
std::vector<std::string> RunFiles(const QStringList& list) {
  PictureCollection collection({});
  for (const QString& path : list) collection.AddFile(path.toStdString());
  return collection.files();
}

// One cache file for the window's lists; none without a cache folder.
ThumbnailSource WindowThumbnails(const AppContext& context) {
  ThumbnailSource source;
  // A missing settings folder becomes an empty path, so the one test below covers both that case
  // and a missing cache folder.
  const std::string folder =
      context.start.folder ? context.registry.ThumbnailCacheFolder(*context.start.folder) : "";
  if (!folder.empty()) source.cache = std::make_shared<ThumbnailCache>(folder);
  return source;
}

// The folder picker's answer without a trailing "/", unless it is the root.
QString WithoutTrailingSlash(QString folder) {
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  // "/a/b//" has become "/a/b" by now; "/" and an empty text come through unchanged.
  return folder;
}

// Where a run's results went: its destination, or beside the sources the first picture's
// folder.
QString OutputFolder(const std::string& destination, const std::vector<std::string>& files) {
  // StartRun stores the destination with a separator at its end, which is taken off again here.
  // With neither destination nor files the answer is empty.
  if (!destination.empty()) return WithoutTrailingSlash(QString::fromStdString(destination));
  return files.empty() ? QString()
                       : QFileInfo(QString::fromStdString(files.front())).absolutePath();
}

}  // namespace

// Builds the controls and their connections, leaving the batch settings to Open. The host's
// callbacks capture this while the window is still under construction, so they must not be called
// before a run.
MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent),
      context_(context),
      settings_(context.start.settings),
      tool_bar_(new QToolBar(this)),
      view_menu_(new QMenu(this)),
      scheme_menu_(new QMenu(this)),
      panel_(new ProgressPanel(this)),
      host_(
          *panel_, [this](const QString& path) { return OverwritePrompt::Ask(path, this); },
          [](const QString& text) { Boxes().ShowTitleBox(text); }),
      runs_(host_, registry_) {
  setObjectName("fmBatchOperate");
  // Fills the registry that runs_ was given above; Dispatch checks command codes against the same
  // one.
  AddStandardOperations(registry_);
  // The pickers are set through free functions and would outlast the window, so the destructor
  // takes them out again.
  SetFilePick(FileSelectPick(context_));
  SetPicturesPick(FileSelectPicturesPick(context_));
  // info_ still has its initial values here; ReadBatchSettings sets the title again from the
  // settings.
  setWindowTitle(ApplicationTitle() + " - " + QString::fromStdString(info_.exif_software));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kWindowColour);
  setPalette(colours);

  // Tool bar, in the order of the original; hidden buttons stay for their names.
  tool_bar_->setObjectName("CoolBar1");
  tool_bar_->setMovable(false);
  tool_bar_->setFixedHeight(kToolBarHeight);
  tool_bar_->setIconSize(QSize(32, 32));
  tool_bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // A 32-pixel picture and a line of caption fill the 53 pixels only without the style's
  // padding.
  tool_bar_->setStyleSheet(
      "QToolBar { padding: 0px; spacing: 1px; } "
      "QToolButton { padding: 0px 3px; margin: 0px; }");
  addToolBar(tool_bar_);
  HideOnToolBar(tool_bar_, AddToolButton("tBtnProduct", tr("产品目录"), "", 0, QIcon()));
  QToolButton* view = AddToolButton("tBtnView", tr("查看"), tr("查看方式"), 0, ToolIcon("view"));
  QToolButton* advanced =
      AddToolButton("tBtnAdvance", tr("高级设置"), tr("高级设置"), 0, ToolIcon("advanced"));
  tool_bar_->addSeparator();
  QToolButton* rename = AddToolButton("tBtnRename", tr("更名"), "", 0, ToolIcon("rename"));
  // Buttons stand in the order of these calls, which puts the catalogue's operations between the
  // rename and the combination button.
  AddOperationButtons();
  // The frame button has no operation yet.
  HideOnToolBar(tool_bar_, AddToolButton("tBtn6", tr("相框"), "", 0, QIcon()));
  tool_bar_->addSeparator();
  QToolButton* combine =
      AddToolButton("tBtn0", tr("组合处理"), tr("多个操作组合处理"), 0, ToolIcon("combine"));
  tool_bar_->addSeparator();
  HideOnToolBar(tool_bar_, AddToolButton("tBtnOK", tr("确定"), "", 0, QIcon()));
  QToolButton* quit =
      AddToolButton("tBtnCancel", tr("退出"), tr("退出批量处理"), 0, ToolIcon("exit"));
  // Any narrower and the tool bar would hide buttons behind its extension arrow.
  setMinimumWidth(tool_bar_->sizeHint().width());

  // The rename keeps its undo journal in the settings folder.
  rename->setEnabled(context_.start.folder.has_value());
  connect(rename, &QToolButton::clicked, this, &MainWindow::RenamePictures);
  connect(advanced, &QToolButton::clicked, this, &MainWindow::OpenAdvancedSettings);
  connect(quit, &QToolButton::clicked, this, &MainWindow::close);

  // "查看": the button steps the mode, its arrow drops the modes.
  view_menu_->setObjectName("PopupMenu2");
  auto* modes = new QActionGroup(view_menu_);
  // The tags are the mode numbers that SetViewMode compares and passes to the lists; they need not
  // follow the order of the menu.
  for (const auto& [name, caption, tag] : {std::tuple{"NView5", QT_TR_NOOP("简单缩略图"), 5},
                                           std::tuple{"NView0", QT_TR_NOOP("缩略图"), 0},
                                           std::tuple{"NView4", QT_TR_NOOP("详细资料"), 4}}) {
    QAction* action = view_menu_->addAction(tr(caption));
    action->setObjectName(name);
    action->setProperty(kTagProperty, tag);
    action->setCheckable(true);
    modes->addAction(action);
  }
  view->setMenu(view_menu_);
  view->setPopupMode(QToolButton::MenuButtonPopup);
  connect(view, &QToolButton::clicked, this, &MainWindow::StepViewMode);
  // triggered answers the user's choice and not setChecked, so SetViewMode can tick an action
  // without coming back here.
  connect(modes, &QActionGroup::triggered, this, &MainWindow::ChooseViewMode);

  // "组合处理": the button opens the combination dialog, its arrow drops the saved schemes.
  scheme_menu_->setObjectName("PopProject");
  combine->setMenu(scheme_menu_);
  combine->setPopupMode(QToolButton::MenuButtonPopup);
  connect(combine, &QToolButton::clicked, this, &MainWindow::DispatchCombination);

  // Left: destination and tree; right: the lists; a splitter between them.
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("Splitter1");
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(5);
  // Must come before the FolderChanged connection below, because this call creates tree_.
  left_panel_ = BuildLeftPanel();
  lists_ = new PictureLists(context_.registry.thumbnail_size, splitter, WindowThumbnails(context_));
  lists_->setObjectName("PanelRight");
  splitter->addWidget(left_panel_);
  splitter->addWidget(lists_);
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);
  connect(tree_, &FolderTree::FolderChanged, lists_, &PictureLists::ShowFolder);
  // Below the lists; with no notice server set it never connects to anything.
  notices_ = CreateNoticePanel(lists_, 3, true,
                               settings_.ReadString(kNoticeSection, kNoticeConfigKey, ""));

  // This is a request: the panels stay locked until the run really ends and Finished arrives.
  connect(panel_, &ProgressPanel::StopClicked, this, [this] { host_.RequestStop(); });
  connect(&runs_, &RunController::Finished, this, &MainWindow::ShowRunEnd);
}

// The tag is kept as a property that DispatchTool reads back as the operation code; buttons with a
// slot of their own pass 0.
QToolButton* MainWindow::AddToolButton(const char* name, const QString& caption,
                                       const QString& hint, int tag, const QIcon& icon) {
  QToolButton* button = NewToolButton(tool_bar_, name, caption, hint, icon);
  button->setProperty(kTagProperty, tag);
  return button;
}

void MainWindow::AddOperationButtons() {
  for (const CatalogueRow& row : Catalogue()) {
    if (!row.tool_bar) continue;
    const ToolBarButton& button = *row.tool_bar;
    // An empty hint is used as it is, without asking for a translation. The pointer itself must
    // not be null, since its first character is read.
    QToolButton* tool = AddToolButton(button.object_name, QString::fromUtf8(Tr(button.caption)),
                                      QString::fromUtf8(*button.hint ? Tr(button.hint) : ""),
                                      row.code(), ToolIcon(row.icon));
    // A shown button waits, disabled, until the window has its operation's dialog.
    if (button.hidden)
      HideOnToolBar(tool_bar_, tool);
    else
      tool->setEnabled(HasOperationDialog(row.code()));
    connect(tool, &QToolButton::clicked, this, &MainWindow::DispatchTool);
  }
}

// Creates the left side and sets the members that later methods use: the destination controls and
// tree_. The two radio buttons exclude each other because they share destination_panel as parent.
QWidget* MainWindow::BuildLeftPanel() {
  auto* left = new QWidget(this);
  left->setObjectName("PanelLeft");
  auto* destination_panel = new QFrame(left);
  destination_panel->setObjectName("PanelDesPath");
  beside_source_ = new QRadioButton(tr("处理后图片保存到原图文件夹"), destination_panel);
  beside_source_->setObjectName("rbOriPath");
  beside_source_->setChecked(true);
  into_folder_ = new QRadioButton(tr("处理后图片保存到指定文件夹"), destination_panel);
  into_folder_->setObjectName("rbFreePath");
  auto* group = new QGroupBox(destination_panel);
  group->setObjectName("GroupDesPath");
  destination_ = new QLineEdit(group);
  destination_->setObjectName("EditDesPath");
  // The path comes from PickDestination or the settings, not from typing. Dispatch still checks
  // it, since a folder from an earlier session may be gone.
  destination_->setReadOnly(true);
  // A read-only box still receives double clicks, and eventFilter turns them into PickDestination.
  destination_->installEventFilter(this);
  auto* choose = new QPushButton(tr("选择文件夹"), group);
  choose->setObjectName("btnSelPath");
  auto* product = new QPushButton(tr("产品目录"), group);
  product->setObjectName("btnProductPath");
  product->hide();
  choose_destination_ = choose;
  product_folder_ = product;
  auto* group_layout = new QVBoxLayout(group);
  group_layout->addWidget(destination_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(choose);
  buttons->addWidget(product);
  buttons->addStretch();
  group_layout->addLayout(buttons);
  auto* note = new QLabel(tr("批量更名只修改原文件名，不做另存操作"), destination_panel);
  note->setObjectName("Label2");
  note->setWordWrap(true);
  auto* destination_layout = new QVBoxLayout(destination_panel);
  destination_layout->addWidget(beside_source_);
  destination_layout->addWidget(into_folder_);
  destination_layout->addWidget(group);
  destination_layout->addWidget(note);

  tree_ = new FolderTree(left);
  tree_->setObjectName("VET");
  auto* layout = new QVBoxLayout(left);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(destination_panel);
  layout->addWidget(tree_, 1);

  connect(beside_source_, &QRadioButton::clicked, this, &MainWindow::ApplyDestinationChoice);
  connect(into_folder_, &QRadioButton::clicked, this, &MainWindow::ApplyDestinationChoice);
  connect(choose, &QPushButton::clicked, this, &MainWindow::PickDestination);
  return left;
}

MainWindow::~MainWindow() {
  SetFilePick(nullptr);
  SetPicturesPick(nullptr);
}

// Fills the window that the constructor built. The order counts: the settings supply the start
// folder, the tree goes there, and then the given files join the list.
void MainWindow::Open() {
  // An overwrite answer carries over from run to run but does not outlive a new Open.
  remembered_answer_ = kNoAnswer;
  BuildSchemeMenu();
  SetViewMode(0);
  // The change handler is off while the tree moves to the start folder and the files are added,
  // and comes back on afterwards.
  lists_->SetChangeHandlerEnabled(false);
  ReadBatchSettings();
  // With no start folder yet, the folder of the first path given shows its pictures ticked.
  QString start = QString::fromStdString(info_.def_folder);
  if (start.isEmpty() && !context_.files.isEmpty()) {
    // Given "/p/a.jpg" the start is "/p"; given the folder "/p" it is "/p" itself. Relative paths
    // are made absolute.
    const QFileInfo first(context_.files.front());
    start = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
  }
  if (!start.isEmpty()) tree_->BrowseTo(start);
  lists_->AddToProcess(context_.files);
  lists_->SetChangeHandlerEnabled(true);
  StartNoticePanel(notices_, "Batch");
  if (context_.start.settings_problem)
    Boxes().ShowTitleBox(QString::fromStdString(*context_.start.settings_problem) +
                         tr("\n（使用默认设置）"));
}

void MainWindow::ListenForHandedFiles(const QString& address) {
  auto* server = new HandoverServer(this);
  // Connected before listening starts, so that the first files handed over already find their
  // receiver.
  connect(server, &HandoverServer::FilesHandedOver, this, &MainWindow::TakeHandedFiles);
  // Without the address (another window holds it) this window simply takes no files.
  server->Listen(address);
}

void MainWindow::TakeHandedFiles(const QStringList& files) {
  // A run's lists are closed to the user too: the files wait for its end.
  if (runs_.running())
    held_files_ << files;
  else
    lists_->AddToProcess(files);
  BringToFront();
}

void MainWindow::BringToFront() {
  // Clearing just the minimised bit lets a maximised window come back maximised.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void MainWindow::SetOverwriteQuestion(QtRunHost::AskOverwriteFunction ask) {
  host_.SetAskOverwrite(std::move(ask));
}

void MainWindow::ReadBatchSettings() {
  info_ = BatchInfo::Read(settings_);
  destination_->setText(QString::fromStdString(info_.save_to));
  (info_.save_to_type == SaveTo::kSourceFolder ? beside_source_ : into_folder_)->setChecked(true);
  // setChecked sends no clicked signal, so the controls that depend on the choice have to be
  // brought in line by hand.
  ApplyDestinationChoice();
  setWindowTitle(ApplicationTitle() + " - " + QString::fromStdString(info_.exif_software));
}

// Takes destination and folder from the controls; the advanced settings are already in info_. The
// result goes into settings_, and SaveSettings must follow to put it on disk.
void MainWindow::WriteBatchSettings() {
  info_.save_to_type =
      into_folder_->isChecked() ? SaveTo::kDestinationFolder : SaveTo::kSourceFolder;
  info_.save_to = destination_->text().toStdString();
  info_.def_folder = tree_->CurrentFolder().toStdString();
  info_.Write(settings_);
}

void MainWindow::SaveSettings() {
  // Settings without a path have no file to go to, so this is no failure and shows no message.
  if (settings_.path().empty()) return;
  if (!settings_.Save())
    Boxes().ShowTitleBox(tr("设置无法保存：") + QString::fromStdString(settings_.path()) + "\n" +
                         QString::fromStdString(settings_.error()));
}

void MainWindow::BuildSchemeMenu() {
  // QMenu::clear deletes the menu's own actions, so the menu must not be rebuilt while
  // DispatchScheme still uses its sender. Clearing before the folder test leaves an empty menu
  // when there is no folder.
  scheme_menu_->clear();
  if (!context_.start.folder) return;
  for (const std::string& entry : SchemeMenuEntries(context_.start.folder->SchemeFolder())) {
    if (entry == kMenuSeparator) {
      scheme_menu_->addSeparator();
      continue;
    }
    // A "&" in a name is shown, not taken as an access key.
    QString caption = QString::fromStdString(entry);
    // replace works on a copy: "A&B" goes to the menu as "A&&B", while the data keeps "A&B", the
    // name by which DispatchScheme finds the scheme.
    QAction* action = scheme_menu_->addAction(QString(caption).replace("&", "&&"));
    action->setData(caption);
    connect(action, &QAction::triggered, this, &MainWindow::DispatchScheme);
  }
}

void MainWindow::SetViewMode(int mode) {
  view_mode_ = mode;
  for (QAction* action : view_menu_->actions())
    action->setChecked(action->property(kTagProperty).toInt() == mode);
  lists_->SetViewMode(mode);
}

// The button goes round 0, 4, 5 and back to 0; a mode other than these also leads to 0.
void MainWindow::StepViewMode() { SetViewMode(view_mode_ == 0 ? 4 : view_mode_ == 4 ? 5 : 0); }

void MainWindow::ChooseViewMode(QAction* action) {
  SetViewMode(action->property(kTagProperty).toInt());
}

// The path stays in the disabled box, so it is there again when the folder is chosen once more,
// and it is saved even while unused.
void MainWindow::ApplyDestinationChoice() {
  const bool chosen_folder = into_folder_->isChecked();
  destination_->setEnabled(chosen_folder);
  choose_destination_->setEnabled(chosen_folder);
  product_folder_->setEnabled(chosen_folder);
}

void MainWindow::PickDestination() {
  FolderPickerSettings picker = FolderPickerSettings::Read(settings_);
  // The picker starts at the current destination; the folder remembered from an earlier pick
  // serves when the box is empty.
  const QString initial = destination_->text().isEmpty()
                              ? QString::fromStdString(picker.last_folder)
                              : destination_->text();
  const std::optional<QString> folder = Boxes().PickFolder(tr("选择图片存放文件夹："), initial);
  if (!folder) return;
  destination_->setText(WithoutTrailingSlash(*folder));
  picker.last_folder = destination_->text().toStdString();
  // No save follows here, so the remembered folder reaches the file with the next SaveSettings.
  picker.Write(settings_);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // An event filter also sees the clicks on a disabled widget, which is why isEnabled is tested.
  // Returning true keeps the box from selecting a word as well.
  if (watched == destination_ && event->type() == QEvent::MouseButtonDblClick &&
      destination_->isEnabled()) {
    PickDestination();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// OK changes info_ in memory: the next run uses it, and closing the window stores it.
void MainWindow::OpenAdvancedSettings() { AdvancedDialog::Run(info_, this); }

void MainWindow::RenamePictures() {
  // The folder is dereferenced without a test, which holds because the constructor disables the
  // button when there is none.
  if (RenameDialog::Run(settings_, *context_.start.folder, lists_->ToProcess(), this) &&
      ResultsMayBeInTheShownFolder())
    lists_->Refresh();
}

void MainWindow::DispatchTool() {
  // Read now and captured, because sender() belongs to this slot's own call while the function
  // runs later, inside Dispatch.
  const int code = TagOf(sender());
  Dispatch([this, code] {
    // front() needs a list that is not empty; Dispatch has checked that before it calls this
    // function.
    const QString text = RunOperationDialog(code, settings_, lists_->ToProcess().front(), this);
    // An empty text means that nothing will run, and then nothing is saved. Otherwise the settings
    // are on disk before the run begins.
    if (!text.isEmpty()) SaveSettings();
    return text;
  });
}

void MainWindow::DispatchCombination() {
  Dispatch([this] {
    // An empty text makes Dispatch stop without a message.
    if (!context_.start.folder) return QString();
    const QStringList pictures = lists_->ToProcess();
    const QString text = CombineDialog::Run(settings_, context_.start.folder->SchemeFolder(),
                                            pictures.isEmpty() ? QString() : pictures.front(),
                                            this);
    // A scheme saved in the dialog is on the menu at once, whether or not it ran.
    BuildSchemeMenu();
    if (!text.isEmpty()) SaveSettings();
    return text;
  });
}

void MainWindow::DispatchScheme() {
  auto* action = qobject_cast<QAction*>(sender());
  if (!action) return;
  // Copied out of the action, so that the function does not depend on a menu entry that a rebuild
  // would delete.
  const std::string entry = action->data().toString().toStdString();
  Dispatch([this, entry] {
    if (!context_.start.folder) return QString();
    const std::string path = SchemeEntryPath(context_.start.folder->SchemeFolder(), entry);
    // A scheme deleted meanwhile, or one with no ticked action, runs nothing.
    const std::optional<std::string> commands = ReadSchemeCommands(path);
    return commands ? QString::fromStdString(*commands) : QString();
  });
}

// The common way into a run. The list and the destination are checked before scheme_text is
// called, because that call may open a dialog and may take the first picture from the list. A
// failed check returns with the panels still open and no run started.
void MainWindow::Dispatch(const std::function<QString()>& scheme_text) {
  if (lists_->ToProcess().isEmpty()) {
    Boxes().ShowInfo(tr("请选择准备处理的图片！"));
    return;
  }
  if (into_folder_->isChecked() && destination_->text().isEmpty()) {
    Boxes().ShowInfo(tr("请选择需要保存的指定文件夹！"));
    return;
  }
  if (into_folder_->isChecked()) {
    if (const std::optional<std::string> problem =
            DestinationProblem(destination_->text().toStdString())) {
      Boxes().ShowTitleBox(QString::fromStdString(*problem));
      return;
    }
  }
  // A cancelled dialog or a scheme without commands gives no lines, and the attempt ends silently.
  const std::vector<std::string> lines = SplitSchemeText(scheme_text().toStdString());
  if (lines.empty()) return;
  std::vector<OperationCommand> commands = ParseCommands(lines);
  // The codes are checked before StartRun, so a problem found here stops the sequence before any
  // picture is touched.
  if (const std::optional<std::string> problem = UnknownCodeProblem(lines, commands, registry_)) {
    Boxes().ShowTitleBox(QString::fromStdString(*problem));
    return;
  }
  StartRun(std::move(commands));
}

void MainWindow::StartRun(std::vector<OperationCommand> commands) {
  // Kept as a member because the report in ShowRunEnd needs the files of this run, whatever the
  // list holds by then.
  run_files_ = RunFiles(lists_->ToProcess());
  panel_->Start(static_cast<int>(commands.size()), static_cast<int>(run_files_.size()));
  panel_->CentreOn(frameGeometry().size());
  SetPanelsEnabled(false);
  // The controls may have changed since the settings were read, so info_ is brought up to date
  // before the run gets it.
  info_.save_to_type =
      into_folder_->isChecked() ? SaveTo::kDestinationFolder : SaveTo::kSourceFolder;
  info_.save_to = destination_->text().toStdString();
  // Empty stands for saving beside the sources, as OutputFolder expects. The added separator gives
  // the form that ResultsMayBeInTheShownFolder compares with.
  last_destination_ = info_.save_to_type == SaveTo::kSourceFolder
                          ? std::string()
                          : AddTrailingSeparator(info_.save_to);
  panel_->show();
  panel_->raise();
  RunOptions options;
  options.jobs = DefaultJobs();
  // The answer kept from the previous run goes in here, and ShowRunEnd takes the new one from the
  // summary.
  options.overwrite.remembered = remembered_answer_;
  // Comes last because the commands are moved away here; the progress panel has taken their number
  // before.
  runs_.Start(run_files_, std::move(commands), info_, options);
}

// The progress panel is not among these, so its stop button keeps working while the rest is
// locked.
void MainWindow::SetPanelsEnabled(bool enabled) {
  left_panel_->setEnabled(enabled);
  lists_->setEnabled(enabled);
  tool_bar_->setEnabled(enabled);
}

bool MainWindow::ResultsMayBeInTheShownFolder() const {
  if (beside_source_->isChecked()) return true;
  const QString shown = tree_->CurrentFolder();
  // Both sides end in a separator, so a shown "/a/b" matches a destination stored as "/a/b/". With
  // no folder shown there is nothing to match.
  return !shown.isEmpty() && QString::fromStdString(last_destination_) ==
                                 QString::fromStdString(AddTrailingSeparator(shown.toStdString()));
}

// Undoes what StartRun set up, then either closes the window or reports. RunEnded goes out on both
// paths, after the panels are usable again.
void MainWindow::ShowRunEnd(const RunSummary& summary) {
  remembered_answer_ = summary.remembered_answer;
  SetPanelsEnabled(true);
  panel_->hide();
  // The user chose to quit during the run: no report, the window closes.
  if (quit_after_run_) {
    emit RunEnded(summary);
    // This gets through only if runs_.running() is already false when Finished arrives; otherwise
    // closeEvent, finding quit_after_run_ set, would ignore it.
    close();
    return;
  }
  if (ResultsMayBeInTheShownFolder()) lists_->Refresh();
  // The exchange empties held_files_ before the files are added, so the next run's end does not
  // add them again.
  if (!held_files_.isEmpty()) lists_->AddToProcess(std::exchange(held_files_, {}));
  // Not modal: the user may look through the list while going on with the window.
  delete report_;
  report_ =
      new RunReportDialog(summary, run_files_, OutputFolder(last_destination_, run_files_), this);
  // A report that the user closes deletes itself, so the delete above relies on report_ turning
  // null then, as a QPointer does.
  report_->setAttribute(Qt::WA_DeleteOnClose);
  report_->show();
  emit RunEnded(summary);
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Lets through the first change that makes this window active. Setting activated_ before the
  // work keeps a further activation from repeating it.
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activated_) return;
  activated_ = true;
  QPalette colours = tool_bar_->palette();
  colours.setColor(QPalette::Window, kToolBarColour);
  tool_bar_->setPalette(colours);
  tool_bar_->setAutoFillBackground(true);
  lists_->Synchronise();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (runs_.running()) {
    // With quit_after_run_ set the user has already agreed, so another attempt to close is ignored
    // without asking again.
    if (quit_after_run_ || !Boxes().AskYesNo(tr("正在处理图片，确定中断并退出吗？"))) {
      event->ignore();
      return;
    }
    // The run may have ended while the question was open; if not, the window closes when
    // it ends, and goes on answering it meanwhile.
    if (runs_.running()) {
      quit_after_run_ = true;
      // The stop is not immediate: this close is refused, and ShowRunEnd calls close once the run
      // has ended.
      host_.RequestStop();
      event->ignore();
      return;
    }
  }
  // Reached with no run active. The values must go into settings_ before the file is written; if
  // saving fails, a message appears and the window still closes.
  WriteBatchSettings();
  SaveSettings();
  QMainWindow::closeEvent(event);
}

}  // namespace zelu::gui
