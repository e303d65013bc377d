/*
 * Lets the user build an ordered list of actions and turns the ticked ones into command lines.
 * actions_ holds the state and the tree is its picture: an edit changes actions_ first, then
 * ShowActions rebuilds the tree, so row i of the tree is entry i of the list. Ticks and selection
 * travel the other way, from the tree's signals into actions_, which is why code that rewrites the
 * rows blocks those signals. Buttons add actions through AddAction or the crop menu, and OK goes
 * through accept, which saves the list before Run takes the commands.
 */
#include "gui/operations/schemes/combine_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>
#include <tuple>

#include "engine/core/translate.h"
#include "engine/operations/catalogue.h"
#include "engine/operations/crop/crop_ratios.h"
#include "engine/operations/enhance/enhancement_command.h"
#include "engine/schemes/scheme_file.h"
#include "engine/schemes/scheme_folder.h"
#include "gui/controls/dialog_controls.h"
#include "gui/controls/message_boxes.h"
#include "gui/controls/tool_icons.h"

namespace zelu::gui {

namespace {

constexpr int kButtonColumns = 3;
// The pictures are drawn for 32 pixels; any other size would blur their edges.
constexpr int kActionIconSide = 32;

QPushButton* NewButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

// NewCropMenu runs among the initialisers because NewButtonPage, called in the body, connects the
// auto-crop button to crop_menu_. The starting list is loaded last, when the view it is shown in
// is complete.
CombineDialog::CombineDialog(std::string scheme_folder, ActionDialogs& dialogs, QWidget* parent)
    : FramelessDialog(tr(" 批量组合处理 "), parent),
      scheme_folder_(std::move(scheme_folder)),
      dialogs_(dialogs),
      pages_(new QTabWidget(body())),
      action_view_(new QTreeWidget(body())),
      schemes_(new QListWidget(body())),
      crop_menu_(NewCropMenu()) {
  setWindowTitle(tr("批量组合处理"));

  pages_->setObjectName("PageButtons");
  // QT_TR_NOOP only marks the titles for translation; tr looks them up when the tab is added.
  for (const auto& [page, name, title] :
       {std::tuple{CombinationPage::kCommon, "TabCommon", QT_TR_NOOP("常用")},
        std::tuple{CombinationPage::kDigital, "TabDigital", QT_TR_NOOP("数码后期")},
        std::tuple{CombinationPage::kColour, "TabColour", QT_TR_NOOP("色彩")}}) {
    QWidget* buttons = NewButtonPage(page);
    buttons->setObjectName(name);
    pages_->addTab(buttons, tr(title));
  }
  pages_->setCurrentIndex(0);

  auto* scheme_group = new QGroupBox(tr("选择方案"), body());
  scheme_group->setObjectName("GroupSchemes");
  schemes_->setObjectName("lbSchemes");
  for (const std::string& entry : SchemeListEntries(scheme_folder_))
    schemes_->addItem(QString::fromStdString(entry));
  QPushButton* save = NewButton("BtnSaveScheme", tr("保存方案"), scheme_group);
  auto* save_row = new QHBoxLayout;
  save_row->addStretch();
  save_row->addWidget(save);
  auto* scheme_layout = new QVBoxLayout(scheme_group);
  scheme_layout->addWidget(schemes_);
  scheme_layout->addLayout(save_row);

  auto* action_group = new QGroupBox(tr("动作列表 (按顺序执行打勾选取动作)"), body());
  action_group->setObjectName("GroupActions");
  action_view_->setObjectName("lvActions");
  action_view_->setHeaderLabels({tr("动作名称")});
  action_view_->setRootIsDecorated(false);
  action_view_->setMinimumWidth(260);
  QPushButton* up = NewButton("BtnUp", tr("上移"), action_group);
  QPushButton* down = NewButton("BtnDown", tr("下移"), action_group);
  QPushButton* remove = NewButton("BtnDelete", tr("删除"), action_group);
  QPushButton* remove_all = NewButton("BtnDeleteAll", tr("全部删除"), action_group);
  auto* edit_column = new QVBoxLayout;
  for (QPushButton* button : {up, down, remove, remove_all}) edit_column->addWidget(button);
  edit_column->addStretch();
  auto* action_layout = new QHBoxLayout(action_group);
  action_layout->addWidget(action_view_, 1);
  action_layout->addLayout(edit_column);

  auto* columns = new QGridLayout;
  columns->addWidget(pages_, 0, 0);
  columns->addWidget(scheme_group, 1, 0);
  // Row 0, column 1, two rows high: the action list stands beside both the buttons and the
  // schemes.
  columns->addWidget(action_group, 0, 1, 2, 1);
  columns->setColumnStretch(1, 1);
  columns->setRowStretch(1, 1);
  auto* layout = new QVBoxLayout(body());
  layout->addLayout(columns, 1);
  layout->addLayout(NewOkCancelRow(this, body()));

  connect(action_view_, &QTreeWidget::itemChanged, this, &CombineDialog::RecordTick);
  connect(action_view_, &QTreeWidget::currentItemChanged, this, &CombineDialog::FollowSelection);
  connect(up, &QPushButton::clicked, this, &CombineDialog::MoveUp);
  connect(down, &QPushButton::clicked, this, &CombineDialog::MoveDown);
  connect(remove, &QPushButton::clicked, this, &CombineDialog::DeleteSelected);
  connect(remove_all, &QPushButton::clicked, this, &CombineDialog::DeleteAll);
  connect(crop_menu_, &QMenu::triggered, this, &CombineDialog::AddAutoCrop);
  // itemClicked comes on every click, so clicking the scheme already chosen loads it again.
  connect(schemes_, &QListWidget::itemClicked, this, &CombineDialog::OpenScheme);
  connect(save, &QPushButton::clicked, this, &CombineDialog::SaveScheme);

  actions_.Load(LoadStartingActions(scheme_folder_));
  ShowActions();
  // Opens at 640 by 420 or more: a hint of 600 by 500 gives 640 by 500.
  resize(sizeHint().expandedTo(QSize(640, 420)));
}

QWidget* CombineDialog::NewButtonPage(CombinationPage page) {
  auto* buttons = new QWidget(pages_);
  auto* grid = new QGridLayout(buttons);
  int placed = 0;
  // The click handlers below keep these row pointers, so the catalogue's rows must outlive the
  // dialog.
  for (const CatalogueRow* row : CombinationPageRows(page)) {
    const std::string name = "BtnAct" + std::to_string(row->code());
    QPushButton* button =
        NewButton(name.c_str(), QString::fromUtf8(Tr(row->combination->caption)), buttons);
    if (*row->combination->hint) button->setToolTip(QString::fromUtf8(Tr(row->combination->hint)));
    button->setIcon(ToolIcon(row->icon));
    button->setIconSize(QSize(kActionIconSide, kActionIconSide));
    if (row->operation.code == OperationCode::kAutoCrop) {
      // The ratios drop just below the button.
      connect(button, &QPushButton::clicked, crop_menu_, [this, button] {
        crop_menu_->popup(button->mapToGlobal(QPoint(0, button->height())));
      });
    } else {
      // An enhancement needs no dialog, as AddAction writes its command from the code alone; other
      // actions wait for a dialog.
      button->setEnabled(row->enhancement || dialogs_.Has(row->code()));
      connect(button, &QPushButton::clicked, this, [this, row] { AddAction(*row); });
    }
    // Fills row by row: the fifth button has placed at 4 and lands in row 1, column 1.
    grid->addWidget(button, placed / kButtonColumns, placed % kButtonColumns);
    ++placed;
  }
  // The empty row below the last button takes the spare height and keeps the buttons together at
  // the top.
  grid->setRowStretch(grid->rowCount(), 1);
  return buttons;
}

QMenu* CombineDialog::NewCropMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("PopCrop");
  menu->setToolTipsVisible(true);
  for (const CropRatioItem& item : CropRatioMenu()) {
    const QString ratio = QString::fromUtf8(item.hint.data(), item.hint.size());
    QAction* action = menu->addAction(QString::fromUtf8(Tr(item.caption.data())));
    // AddAutoCrop reads the ratio from this data and not from the caption, which changes with the
    // language.
    action->setData(ratio);
    action->setToolTip(ratio);
    if (item.separator_after) menu->addSeparator();
  }
  return menu;
}

QString CombineDialog::Commands() const {
  return QString::fromStdString(actions_.TickedCommands());
}

QString CombineDialog::Run(IniFile& settings, const std::string& scheme_folder,
                           const QString& first_picture, QWidget* parent) {
  // Declared before the dialog, which keeps a reference to it, and so destroyed after it.
  WindowActionDialogs dialogs(settings, first_picture);
  CombineDialog dialog(scheme_folder, dialogs, parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.Commands();
}

void CombineDialog::accept() {
  // With nothing ticked, OK does nothing and the window stays open. What is saved below is the
  // whole list, unticked actions included.
  if (!actions_.HasTicked()) return;
  // The next opening starts from this list; a list that cannot be kept still runs.
  SaveLastActions(scheme_folder_, actions_.actions());
  FramelessDialog::accept();
}

void CombineDialog::AddAction(const CatalogueRow& row) {
  const int code = row.code();
  // Asked before the action's dialog opens, so that nobody fills one in for an action that is then
  // turned away.
  if (actions_.RefusalToAdd(code)) {
    Boxes().ShowTitleBox(tr("一个组合方案中只能加入一个“%1”动作！")
                             .arg(QString::fromUtf8(Tr(row.combination->caption))));
    return;
  }
  const QString scheme_text = row.enhancement
                                  ? QString::fromStdString(WriteEnhancementCommand(row.operation.code))
                                  : dialogs_.Open(code, this);
  // The stored name stays in the scheme files' language, whatever the window's.
  const char* name = *row.combination->hint ? row.combination->hint : row.combination->caption;
  // A cancelled dialog's empty text goes to Add as well; the tree is redrawn only when Add returns
  // true.
  if (actions_.Add(name, code, scheme_text.toStdString())) ShowActions();
}

void CombineDialog::AddAutoCrop(QAction* ratio) {
  actions_.AddAutoCrop(ratio->data().toString().toStdString());
  ShowActions();
}

void CombineDialog::ShowActions() {
  // Without the block, clear would signal the change of current item, and FollowSelection would
  // overwrite the selection that is restored below.
  const QSignalBlocker quiet(action_view_);
  action_view_->clear();
  for (const SchemeAction& action : actions_.actions()) {
    auto* item = new QTreeWidgetItem(action_view_, {QString::fromStdString(action.caption)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, action.ticked ? Qt::Checked : Qt::Unchecked);
  }
  if (actions_.selected() >= 0)
    action_view_->setCurrentItem(action_view_->topLevelItem(actions_.selected()));
}

void CombineDialog::RecordTick(QTreeWidgetItem* item) {
  // The position of the row is all that links an item to its action, so the tree must not be
  // reordered on its own.
  const int index = action_view_->indexOfTopLevelItem(item);
  if (!actions_.SetTicked(index, item->checkState(0) == Qt::Checked)) return;
  // Ticking one of the tail's actions may have unticked the other. The items stay: the view
  // is still handling the click on this one.
  const QSignalBlocker quiet(action_view_);
  for (int i = 0; i < action_view_->topLevelItemCount(); ++i)
    action_view_->topLevelItem(i)->setCheckState(
        0, actions_.actions()[i].ticked ? Qt::Checked : Qt::Unchecked);
}

void CombineDialog::FollowSelection() {
  // With no current item the index is -1; ShowActions likewise takes a negative selection as none.
  actions_.Select(action_view_->indexOfTopLevelItem(action_view_->currentItem()));
}

void CombineDialog::MoveUp() {
  // The highlight is not moved here: ShowActions sets it again from what selected() gives after
  // the move.
  actions_.MoveUp();
  ShowActions();
}

void CombineDialog::MoveDown() {
  actions_.MoveDown();
  ShowActions();
}

void CombineDialog::DeleteSelected() {
  actions_.DeleteSelected();
  ShowActions();
}

void CombineDialog::DeleteAll() {
  actions_.Clear();
  ShowActions();
}

void CombineDialog::OpenScheme(QListWidgetItem* entry) {
  // Asked before Load, which replaces the list; a "no" leaves the actions as they are, though the
  // clicked scheme stays highlighted.
  if (actions_.NeedsConfirmationToReplace() &&
      !Boxes().AskYesNo(tr("当前动作已更改，是否继续打开选择方案？")))
    return;
  actions_.Load(LoadSchemeFile(SchemeEntryPath(scheme_folder_, entry->text().toStdString())));
  ShowActions();
}

void CombineDialog::SaveScheme() {
  if (actions_.empty()) {
    Boxes().ShowTitleBox(tr("还没有设置批量处理动作！"));
    return;
  }
  const std::optional<QString> name =
      Boxes().AskText(tr("保存方案"), tr("请输入批量处理的方案名称："), QString());
  // Cancelling and a blank name both end quietly, before a path is made.
  if (!name || name->trimmed().isEmpty()) return;
  const std::optional<std::string> path = UserSchemePath(scheme_folder_, name->toStdString());
  if (!path) {
    Boxes().ShowTitleBox(tr("方案名称不能含有“/”！"));
    return;
  }
  // With an error_code, exists does not throw: a path that cannot be examined counts as absent,
  // and saving is tried, with its own message on failure.
  std::error_code error;
  if (std::filesystem::exists(*path, error) &&
      !Boxes().AskYesNo(tr("该方案已存在，请确定是否覆盖？")))
    return;
  if (!SaveSchemeFile(*path, actions_.actions())) {
    Boxes().ShowTitleBox(tr("方案无法保存：%1").arg(QString::fromStdString(*path)));
    return;
  }
  // The text has to be one SchemeEntryPath can turn back into a path, since OpenScheme has nothing
  // else to go by. A file named "Holiday" with an extension gives "Holiday/" followed by
  // kUserKind.
  const QString entry = QString::fromStdString(std::filesystem::path(*path).stem().string() + "/" +
                                               std::string(kUserKind));
  // An overwritten scheme already has its row, so a second one is not added.
  if (schemes_->findItems(entry, Qt::MatchExactly).isEmpty()) schemes_->addItem(entry);
}

}  // namespace zelu::gui
