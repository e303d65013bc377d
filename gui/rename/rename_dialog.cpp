/*
 * Edits a rename list and its settings while previewing the resulting names, then runs or undoes a
 * rename. Changes in most boxes reach RecomputeNames, which copies the boxes into the list's
 * settings and hands the list to planner_; the names come back later in ShowNewNames and fill the
 * last column. Changes to the rows themselves go through list_ first and then ShowList, which
 * rebuilds the tree and asks for a new plan. That order keeps the rows and the newest plan equally
 * long.
 */
#include "gui/rename/rename_dialog.h"

#include <QCompleter>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/rename/rename_dialog_rules.h"
#include "engine/rename/rename_files.h"
#include "engine/rename/rename_journal.h"
#include "engine/rename/rename_run.h"
#include "engine/rename/template_history.h"
#include "gui/browse/file_pick.h"
#include "gui/controls/dialog_controls.h"
#include "gui/controls/message_boxes.h"
#include "gui/rename/token_picker_dialog.h"

namespace zelu::gui {

namespace {

// These serve both as button ids in scheme_ and as page indices in scheme_pages_, so they must
// match the order in which the constructor adds the pages.
constexpr int kSimpleScheme = 0;
constexpr int kCustomScheme = 1;
constexpr int kPathColumn = 0;
constexpr int kNewNameColumn = 3;

// The position in this table is cast to RenameMode and also picks the page of mode_options_, so
// the table, the enum and the pages of NewSimplePage share one order.
constexpr const char* kModeNames[] = {QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "原文件名"),
                                      QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "按日期"),
                                      QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "流水号"),
                                      QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "替换文本")};
// The position is cast to RenameDateSource, so the order has to follow that enum.
constexpr const char* kDateSources[] = {QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "EXIF日期"),
                                        QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "文件日期"),
                                        QT_TRANSLATE_NOOP("zelu::gui::RenameDialog", "系统日期")};

// Refuses any edit after which the box would hold a refused character or too long a
// text, so that such a character never shows up in it.
class BoxTextValidator : public QValidator {
 public:
  BoxTextValidator(std::size_t max_characters, QObject* parent)
      : QValidator(parent), max_characters_(max_characters) {}

  // Answers Invalid and not Intermediate, because a line edit accepts typing that leads to an
  // intermediate text.
  State validate(QString& text, int& /*position*/) const override {
    return FitsTextBox(text.toStdString(), max_characters_) ? Acceptable : Invalid;
  }

 private:
  std::size_t max_characters_;
};

QLineEdit* NewTextBox(const char* name, const std::string& text, std::size_t max_characters,
                      QWidget* parent) {
  auto* box = new QLineEdit(QString::fromStdString(text), parent);
  box->setObjectName(name);
  // The box is the validator's parent and deletes it; setValidator alone would not take ownership.
  box->setValidator(new BoxTextValidator(max_characters, box));
  return box;
}

QComboBox* NewChoiceBox(const char* name, const QStringList& items, int current,
                        QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  box->setCurrentIndex(current);
  return box;
}

// No button of this dialog is pressed by Enter: Enter in a text box would otherwise press
// the next button in the tab order, and "开始更名" renames at once.
QPushButton* NewButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QGroupBox* NewGroup(const char* name, const QString& title, QWidget* parent) {
  auto* group = new QGroupBox(title, parent);
  group->setObjectName(name);
  return group;
}

std::vector<std::string> ToStdStrings(const QStringList& texts) {
  std::vector<std::string> strings;
  strings.reserve(texts.size());
  for (const QString& text : texts) strings.push_back(text.toStdString());
  return strings;
}

std::vector<std::string> LoadHistory(const SettingsFolder& folder) {
  TemplateHistory history(folder.TemplateHistoryFile());
  history.Load();  // an unreadable history lists nothing
  return history.lines();
}

}  // namespace

RenameDialog::RenameDialog(IniFile& settings, const SettingsFolder& folder,
                           const QStringList& files, QWidget* parent)
    : FramelessDialog(tr(" 批量更名 "), parent),
      ini_(settings),
      folder_(folder),
      list_(RenameSettings::Read(settings)),
      scheme_(new QButtonGroup(this)),
      planner_([this](const std::vector<std::string>& names) { ShowNewNames(names); }) {
  setWindowTitle(tr("批量更名"));
  const RenameSettings& opened = list_.settings();
  const std::vector<std::string> history = LoadHistory(folder);

  text_before_ = NewTextBox("EditAddText1", opened.text_before, kTextBoxLength, body());
  text_after_ = NewTextBox("EditAddText2", opened.text_after, kTextBoxLength, body());
  find_text_ = NewTextBox("EditReplace1", opened.find_text, kTextBoxLength, body());
  replace_text_ = NewTextBox("EditReplace2", opened.replace_text, kTextBoxLength, body());
  separator_ = NewTextBox("EditReDiv", opened.separator, kSeparatorLength, body());
  simple_start_ = NewSpinBox("SpinModeIdx1", kStartRange, opened.simple_start, body());
  simple_digits_ = NewSpinBox("SpinModeIdx2", kDigitsRange, opened.simple_digits, body());
  custom_start_ = NewSpinBox("SpinNumBegin", kStartRange, opened.custom_start, body());
  custom_digits_ = NewSpinBox("SpinNumLength", kDigitsRange, opened.custom_digits, body());
  separator_digits_ = NewSpinBox("SpinReDivLen", kDigitsRange, opened.separator_digits, body());
  QStringList modes, sources;
  for (const char* mode : kModeNames) modes << tr(mode);
  for (const char* source : kDateSources) sources << tr(source);
  mode_ = NewChoiceBox("cbMode", modes, static_cast<int>(opened.mode), body());
  date_format_ = NewChoiceBox("cbDateF", {QStringLiteral("yyyy-mm-dd-hhmmss"),
                                          QStringLiteral("yyyy-mm-dd")},
                              opened.date_only ? 1 : 0, body());
  date_source_ = NewChoiceBox("cbDateType", sources, static_cast<int>(opened.date_source), body());

  // The combo must be editable before the completer, the edit text and the event filter are set,
  // since only then does it have a line edit. The completer shares the combo's model and so offers
  // the history lines.
  template_ = new QComboBox(body());
  template_->setObjectName("cbTemplate");
  template_->setEditable(true);
  template_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& line : history) template_->addItem(QString::fromStdString(line));
  template_->setCompleter(new QCompleter(template_->model(), template_));
  // Given files, the starting template is derived from the first of them, and the history only
  // fills the drop-down. Without files the first history line is used.
  if (!files.isEmpty())
    template_->setEditText(QString::fromStdString(FirstTemplate(files.front().toStdString())));
  else if (!history.empty())
    template_->setEditText(QString::fromStdString(history.front()));
  // Lets eventFilter remember the caret for the insert buttons.
  template_->lineEdit()->installEventFilter(this);

  files_ = new QTreeWidget(body());
  files_->setObjectName("lvFiles");
  files_->setHeaderLabels({tr("原文件名"), tr("扩展名"), QStringLiteral("EXIF"), tr("新文件名")});
  files_->setRootIsDecorated(false);
  // Spares the tree measuring each row, which counts with long lists.
  files_->setUniformRowHeights(true);
  files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  files_->header()->resizeSection(kPathColumn, 300);
  files_->header()->resizeSection(1, 60);
  files_->header()->resizeSection(2, 50);
  files_->setMinimumSize(620, 220);
  file_count_ = NewLabel("lblFileCount", QString(), body());

  auto* options = new QVBoxLayout;
  // The pages below take in boxes made above, so those must exist by now. The order of the two
  // addWidget calls for the pages is the order of the scheme ids.
  options->addWidget(NewSchemeRow());
  scheme_pages_ = new QStackedWidget(body());
  scheme_pages_->addWidget(NewSimplePage());
  scheme_pages_->addWidget(NewCustomPage());
  options->addWidget(scheme_pages_);
  options->addWidget(NewDuplicatePage());
  options->addStretch(1);

  auto* list_side = new QVBoxLayout;
  list_side->addWidget(files_, 1);
  list_side->addWidget(NewFileButtons());

  auto* columns = new QHBoxLayout;
  columns->addLayout(options);
  columns->addLayout(list_side, 1);
  auto* layout = new QVBoxLayout(body());
  layout->addLayout(columns, 1);

  // The radio buttons exist only since NewSchemeRow ran. Nothing is connected to them yet, so the
  // matching pages have to be shown by hand.
  scheme_->button(opened.custom_scheme ? kCustomScheme : kSimpleScheme)->setChecked(true);
  ShowChosenPages();
  list_.Add(ToStdStrings(files));
  // Fills the tree without selecting a row and asks for the first plan.
  ShowList(-1);
  // Connected last, so that filling the boxes above does not ask for a plan for each value set.
  ConnectRecompute();
  adjustSize();
}

QWidget* RenameDialog::NewSchemeRow() {
  auto* row = new QWidget(body());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(NewRadioButton("rbSimple", tr("简易方案"), scheme_, kSimpleScheme, row));
  layout->addWidget(NewRadioButton("rbCustom", tr("自定义方案"), scheme_, kCustomScheme, row));
  layout->addStretch(1);
  return row;
}

// The boxes were made as children of the dialog body; adding them to these layouts moves them into
// the page, so hiding a page hides its boxes too.
QWidget* RenameDialog::NewSimplePage() {
  QGroupBox* page = NewGroup("GroupSimple", tr("简易方案"), body());
  auto* form = new QFormLayout(page);
  form->addRow(tr("模式"), mode_);
  form->addRow(tr("开头文本"), text_before_);
  form->addRow(tr("结尾文本"), text_after_);

  // The three option boxes of the modes take turns in one place; 原文件名 has none.
  mode_options_ = new QStackedWidget(page);
  // An empty page stands at index 0 for the first mode, so that the combo index can be used as the
  // page index without a shift.
  mode_options_->addWidget(new QWidget(mode_options_));
  QGroupBox* date = NewGroup("GroupDate", tr("日期"), mode_options_);
  auto* date_form = new QFormLayout(date);
  date_form->addRow(tr("格式"), date_format_);
  date_form->addRow(tr("获取"), date_source_);
  mode_options_->addWidget(date);
  QGroupBox* number = NewGroup("GroupNumber", tr("流水号"), mode_options_);
  auto* number_form = new QFormLayout(number);
  number_form->addRow(tr("开始序号"), simple_start_);
  number_form->addRow(tr("位数"), simple_digits_);
  mode_options_->addWidget(number);
  QGroupBox* replace = NewGroup("GroupReplace", tr("替换文本"), mode_options_);
  auto* replace_form = new QFormLayout(replace);
  replace_form->addRow(tr("将文本"), find_text_);
  replace_form->addRow(tr("替换为"), replace_text_);
  mode_options_->addWidget(replace);
  form->addRow(mode_options_);
  return page;
}

QWidget* RenameDialog::NewCustomPage() {
  QGroupBox* page = NewGroup("GroupCustom", tr("自定义"), body());
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(template_);
  auto* numbers = new QFormLayout;
  numbers->addRow(tr("开始序号"), custom_start_);
  numbers->addRow(tr("位数"), custom_digits_);
  layout->addLayout(numbers);
  QPushButton* number = NewButton("BtnInsNum", tr("流水号"), page);
  QPushButton* name = NewButton("BtnInsName", tr("原文件名"), page);
  QPushButton* more = NewButton("BtnInsMore", tr("更多插入项"), page);
  // The tokens enter the template untranslated, unlike the button texts, which go through tr.
  connect(number, &QPushButton::clicked, this, [this] { InsertIntoTemplate("<序号>"); });
  connect(name, &QPushButton::clicked, this, [this] { InsertIntoTemplate("<原文件名>"); });
  connect(more, &QPushButton::clicked, this, &RenameDialog::InsertToken);
  layout->addLayout(NewRow({number, name, more}));
  layout->addWidget(NewLabel("lblHelp",
                             tr("# 表示插入格式化序号，和 <序号> 相同\n"
                                "* 表示插入原文件名，和 <原文件名> 相同"),
                             page));
  return page;
}

QWidget* RenameDialog::NewDuplicatePage() {
  QGroupBox* page = NewGroup("GroupDuplicate", tr("重名时处理方式"), body());
  auto* form = new QFormLayout(page);
  form->addRow(tr("分隔符"), separator_);
  form->addRow(tr("序号长度"), separator_digits_);
  return page;
}

QWidget* RenameDialog::NewFileButtons() {
  auto* row = new QWidget(body());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(file_count_);
  layout->addStretch(1);
  const struct {
    const char* name;
    QString text;
    void (RenameDialog::*slot)();
  } buttons[] = {
      {"BtnAdd", tr("添加"), &RenameDialog::AddFiles},
      {"BtnDelete", tr("删除"), &RenameDialog::RemoveSelected},
      {"BtnDeleteAll", tr("全删"), &RenameDialog::RemoveAll},
      {"BtnUp", tr("上移"), &RenameDialog::MoveSelectedUp},
      {"BtnDown", tr("下移"), &RenameDialog::MoveSelectedDown},
      {"BtnUndo", tr("撤销上次更名"), &RenameDialog::UndoLastRename},
      {"BtnStart", tr("开始更名"), &RenameDialog::StartRename},
      {"BtnCancel", tr("取消(&C)"), &RenameDialog::reject},
  };
  // The buttons appear from left to right in table order.
  for (const auto& b : buttons) {
    QPushButton* button = NewButton(b.name, b.text, row);
    connect(button, &QPushButton::clicked, this, b.slot);
    layout->addWidget(button);
  }
  // "删除" needs a selection.
  auto* remove = row->findChild<QPushButton*>("BtnDelete");
  // The button is looked up by its object name, so "BtnDelete" in the table and in the lookup must
  // change together, or remove is null here. It starts disabled because no row is selected yet.
  remove->setEnabled(false);
  connect(files_, &QTreeWidget::itemSelectionChanged, remove,
          [this, remove] { remove->setEnabled(!files_->selectedItems().isEmpty()); });
  return row;
}

void RenameDialog::ConnectRecompute() {
  // Switching the scheme signals twice, once for the button going off and once for the one going
  // on. Only the second is acted on, so a switch asks for one plan.
  connect(scheme_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (!checked) return;
    ShowChosenPages();
    RecomputeNames();
  });
  connect(mode_, &QComboBox::currentIndexChanged, this, [this] {
    ShowChosenPages();
    RecomputeNames();
  });
  for (QLineEdit* box : {text_before_, text_after_, find_text_, replace_text_})
    connect(box, &QLineEdit::textChanged, this, &RenameDialog::RecomputeNames);
  for (QComboBox* box : {date_format_, date_source_})
    connect(box, &QComboBox::currentIndexChanged, this, &RenameDialog::RecomputeNames);
  for (QSpinBox* box :
       {simple_start_, simple_digits_, custom_start_, custom_digits_, separator_digits_})
    connect(box, &QSpinBox::valueChanged, this, &RenameDialog::RecomputeNames);
  connect(template_, &QComboBox::editTextChanged, this, &RenameDialog::RecomputeNames);
  // The separator alone waits for the next recompute.
}

// Starts from a copy of the present settings, so a field without a box here keeps its value.
RenameSettings RenameDialog::SettingsFromBoxes() const {
  RenameSettings settings = list_.settings();
  settings.custom_scheme = scheme_->checkedId() == kCustomScheme;
  // Valid only while the combo's items stand in the enum's order, see kModeNames.
  settings.mode = static_cast<RenameMode>(mode_->currentIndex());
  settings.text_before = text_before_->text().toStdString();
  settings.text_after = text_after_->text().toStdString();
  settings.date_only = date_format_->currentIndex() == 1;
  settings.date_source = static_cast<RenameDateSource>(date_source_->currentIndex());
  settings.simple_start = simple_start_->value();
  settings.simple_digits = simple_digits_->value();
  settings.find_text = find_text_->text().toStdString();
  settings.replace_text = replace_text_->text().toStdString();
  settings.custom_start = custom_start_->value();
  settings.custom_digits = custom_digits_->value();
  settings.separator = separator_->text().toStdString();
  settings.separator_digits = separator_digits_->value();
  settings.template_text = template_->currentText().toStdString();
  return settings;
}

// The planner takes its own copy of the list, so the list may be edited again while a plan is
// being made.
void RenameDialog::RecomputeNames() {
  list_.settings() = SettingsFromBoxes();
  planner_.Request(list_);
}

void RenameDialog::ShowNewNames(const std::vector<std::string>& names) {
  // The newest plan was made for the rows as they stand.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The item is not checked for null. That holds because each change of the rows is followed by
    // a new request within the same call on this thread, which makes any earlier plan outdated
    // before it can be delivered.
    files_->topLevelItem(static_cast<int>(i))
        ->setText(kNewNameColumn, QString::fromStdString(names[i]));
  }
  emit NamesShown();
}

// row is the one to select after the rebuild; -1, or a row past the end, selects none. The
// new-name column stays empty until the plan arrives.
void RenameDialog::ShowList(int row) {
  files_->clear();
  QList<QTreeWidgetItem*> items;
  for (const RenameEntry& entry : list_.entries()) {
    items << new QTreeWidgetItem(QStringList{QString::fromStdString(entry.path),
                                             QString::fromStdString(entry.extension),
                                             entry.has_exif ? tr("有") : tr("无"), QString()});
  }
  files_->addTopLevelItems(items);
  file_count_->setText(tr("文件数：%1个").arg(items.size()));
  // Comes after the list and the tree agree again, and replaces whatever plan was asked for the
  // old rows.
  RecomputeNames();
  if (row >= 0 && row < items.size()) {
    // The row is made current as well as selected, because the move buttons go by the current item
    // and the delete button by the selection.
    files_->setCurrentItem(items[row]);
    items[row]->setSelected(true);
  }
}

void RenameDialog::ShowChosenPages() {
  scheme_pages_->setCurrentIndex(scheme_->checkedId());
  mode_options_->setCurrentIndex(mode_->currentIndex());
}

// The rows come in the order in which the tree reports its selection and are not sorted here.
QList<int> RenameDialog::SelectedRows() const {
  QList<int> rows;
  for (QTreeWidgetItem* item : files_->selectedItems())
    rows << files_->indexOfTopLevelItem(item);
  return rows;
}

void RenameDialog::AddFiles() {
  // A missing choice and an empty one are treated alike: the list, its selection and the shown
  // names stay untouched.
  const std::optional<QStringList> chosen = PickPictures(this);
  if (!chosen || chosen->isEmpty()) return;
  list_.Add(ToStdStrings(*chosen));
  ShowList(-1);
}

void RenameDialog::RemoveSelected() {
  const QList<int> rows = SelectedRows();
  // Returning early also avoids a rebuild that would lose the current row for nothing.
  if (rows.isEmpty()) return;
  list_.Remove(std::vector<std::size_t>(rows.begin(), rows.end()));
  ShowList(-1);
}

void RenameDialog::RemoveAll() {
  list_.Clear();
  ShowList(-1);
}

// Moves the current row alone, even when several are selected. An index of -1 means no current row
// and 0 is already the top. Row 3 becomes row 2 and is selected there, so pressing again carries
// the same entry further.
void RenameDialog::MoveSelectedUp() {
  const int row = files_->indexOfTopLevelItem(files_->currentItem());
  if (row <= 0) return;
  list_.MoveUp(row);
  ShowList(row - 1);
}

void RenameDialog::MoveSelectedDown() {
  const int row = files_->indexOfTopLevelItem(files_->currentItem());
  // With five rows, row 4 is the last and 4 + 1 >= 5 stops it.
  if (row < 0 || row + 1 >= files_->topLevelItemCount()) return;
  list_.MoveDown(row);
  ShowList(row + 1);
}

// Remembers where the caret or selection stood after each key or mouse release in the template
// box, because clicking an insert button can take the focus away from it. With a selection its
// start is used, as the cursor may stand at either end: "cd" selected in "abcde" is remembered as
// place 2, length 2.
bool RenameDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == template_->lineEdit() &&
      (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)) {
    const QLineEdit* edit = template_->lineEdit();
    caret_ = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    selection_length_ = edit->selectionLength();
  }
  // The event is only observed and still goes on to the base class.
  return FramelessDialog::eventFilter(watched, event);
}

void RenameDialog::InsertIntoTemplate(const QString& text) {
  QString shown = template_->currentText();
  // The remembered place may lie beyond a text changed since.
  const int start = std::min(caret_, static_cast<int>(shown.size()));
  // Cuts the length to what follows start. A remembered place 8 with length 3 in a text of 5
  // characters becomes start 5 and length 0, which appends.
  const int length = std::min(selection_length_, static_cast<int>(shown.size()) - start);
  // Replaces the remembered selection, or inserts when its length is 0. "IMG_#" with "#" selected
  // (place 4, length 1) and "<序号>" gives "IMG_<序号>" and leaves the caret at 4 + 4 = 8.
  shown.replace(start, length, text);
  caret_ = start + static_cast<int>(text.size());
  // The selection has been replaced, so the next insert must not remove anything; it goes right
  // behind this one.
  selection_length_ = 0;
  template_->setEditText(shown);  // recomputes the names
  // Setting the text moved the cursor to the end, so it is put back behind the inserted text.
  template_->lineEdit()->setCursorPosition(caret_);
}

void RenameDialog::InsertToken() {
  const QString token = PickToken(this);
  if (!token.isEmpty()) InsertIntoTemplate(token);
}

void RenameDialog::StartRename() {
  // Read once more because a change of the separator asks for no recompute and may not have
  // reached the list.
  list_.settings() = SettingsFromBoxes();
  // With no files the button just closes the dialog, without a run.
  if (list_.entries().empty()) {
    reject();
    return;
  }
  const RenameRunOutcome outcome = RunRename(list_, folder_, ini_, UndoJournal::kKeep);
  if (outcome.refused) {
    // Nothing was renamed: the user may free the settings folder and try again.
    Boxes().ShowTitleBox(QString::fromStdString(outcome.journal_error));
    return;
  }
  files_changed_ = !outcome.renames.renamed.empty();
  // An empty text means that step had no trouble; each of the others gets a box of its own, in
  // this order.
  for (const std::string& problem : {outcome.renames.message, outcome.journal_error,
                                     outcome.history_error, outcome.settings_error}) {
    if (!problem.empty()) Boxes().ShowTitleBox(QString::fromStdString(problem));
  }
  // The dialog closes even after problems, since the run itself has taken place.
  accept();
}

void RenameDialog::UndoLastRename() {
  const std::string journal_path = RenameJournalFile(folder_);
  // What each undone file was called, so that the list can follow it back.
  RenameJournal journal;
  // Read before the undo works on the same journal, as the old names are needed afterwards.
  ReadRenameJournal(journal_path, journal);  // one that cannot be read is the undo's refusal
  const UndoOutcome outcome = UndoRenames(journal_path);
  QStringList lines;
  // With nothing to undo, the refusal says so.
  if (!outcome.nothing_to_undo) lines << tr("已改回原名：%1 个文件").arg(outcome.restored);
  for (const std::string& refusal : outcome.refusals) lines << QString::fromStdString(refusal);
  Boxes().ShowTitleBox(lines.join('\n'));
  // Nothing went back to its old name, so the list still matches the disk.
  if (outcome.restored == 0) return;
  files_changed_ = true;

  std::map<std::string, std::string> old_names;
  // Keyed by the name the rename gave, which is the path a listed entry has now.
  for (const RenamedFile& file : journal.renamed) old_names[file.to] = file.from;
  std::vector<std::string> paths;
  for (const RenameEntry& entry : list_.entries()) {
    const auto old_name = old_names.find(entry.path);
    // A refused file keeps its new name, and so its place in the list.
    const bool restored = old_name != old_names.end() && !std::filesystem::exists(entry.path);
    // If a.jpg had become b.jpg, an entry b.jpg turns into a.jpg once b.jpg is gone from the disk.
    // While b.jpg still exists, or when the journal does not know it, the entry keeps its path.
    paths.push_back(restored ? old_name->second : entry.path);
  }
  // The entries are made anew from the paths, handed over in their old order, instead of being
  // patched.
  list_.Clear();
  list_.Add(paths);
  ShowList(-1);
}

bool RenameDialog::Run(IniFile& settings, const SettingsFolder& folder, const QStringList& files,
                       QWidget* parent) {
  RenameDialog dialog(settings, folder, files, parent);
  dialog.exec();
  // The result of exec() is not used, because an undo followed by Cancel has changed files too.
  return dialog.FilesChanged();
}

}  // namespace zelu::gui
