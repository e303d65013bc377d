/*
 * Builds a two-level tree from a fixed table and turns the selected leaf into an angle-bracket
 * token. The constructor stores the finished token on its leaf, Token reads it back from the
 * current item, and accept refuses to close while that text is empty. PickToken goes through one
 * replaceable function, so its callers need not name the dialog.
 */
#include "gui/rename/token_picker_dialog.h"

#include <QVBoxLayout>
#include <utility>

#include "gui/controls/dialog_controls.h"
#include "gui/controls/message_boxes.h"

namespace zelu::gui {

namespace {

// The static is built at the first call, so its use does not depend on the order in which files
// are initialised. The returned reference is what SetTokenPicker assigns through.
TokenPicker& PickerInPlace() {
  static TokenPicker pick = TokenPickerDialog::Pick;
  return pick;
}

// The token's text stays Chinese in every window language: templates are stored with it.
constexpr int kTokenRole = Qt::UserRole;

struct TokenGroup {
  const char* caption;
  const char* prefix;  // put before the entry inside the angle brackets
  std::initializer_list<const char*> entries;
};

// "闪光灯" works when typed but is not offered.
const TokenGroup kGroups[] = {
    {QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "文件属性"),
     "",
     {QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "原文件名"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "文件日期"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "文件日期和时间")}},
    {QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "图像属性"),
     "图像:",
     {QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "宽度"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "高度")}},
    {QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "EXIF属性"),
     "EXIF:",
     {QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "制造商"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "相机类型"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "拍摄日期中文"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "拍摄日期"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "拍摄时间中文"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "拍摄时间"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "曝光时间"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "曝光补偿"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "曝光程序"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "光圈系数"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "光圈大小"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "最大光圈"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "快门速度"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "焦距"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "ISO感光度"),
      QT_TRANSLATE_NOOP("zelu::gui::TokenPickerDialog", "对焦距离")}},
};

}  // namespace

TokenPickerDialog::TokenPickerDialog(QWidget* parent)
    : FramelessDialog(tr(" 照片插入项 "), parent), items_(new QTreeWidget(body())) {
  setWindowTitle(tr("照片插入项"));
  items_->setObjectName("tvItems");
  items_->setHeaderHidden(true);
  for (const TokenGroup& group : kGroups) {
    auto* group_item = new QTreeWidgetItem(items_, {tr(group.caption)});
    for (const char* entry : group.entries) {
      auto* entry_item = new QTreeWidgetItem(group_item, {tr(entry)});
      // The token is made from the untranslated words: "图像:" and "宽度" give "<图像:宽度>", while the
      // empty prefix of the first group gives "<原文件名>".
      entry_item->setData(
          0, kTokenRole,
          QStringLiteral("<%1%2>").arg(QString::fromUtf8(group.prefix), QString::fromUtf8(entry)));
    }
  }
  items_->expandAll();
  // The first group is current at the start, so accepting straight away brings up the notice.
  items_->setCurrentItem(items_->topLevelItem(0));
  // A double click goes through accept too, so on a group it shows the notice instead of closing.
  connect(items_, &QTreeWidget::itemDoubleClicked, this, &TokenPickerDialog::accept);

  auto* layout = new QVBoxLayout(body());
  layout->addWidget(items_);
  layout->addLayout(NewOkCancelRow(this, body()));
  // Tall enough for every entry without scrolling.
  resize(280, 540);
}

QString TokenPickerDialog::Token() const {
  const QTreeWidgetItem* item = items_->currentItem();
  // A group has nothing under this role, and its invalid variant becomes an empty string, the same
  // answer as for no current item.
  return item ? item->data(0, kTokenRole).toString() : QString();
}

void TokenPickerDialog::accept() {
  if (Token().isEmpty()) {
    Boxes().ShowInfo(tr("请选择插入项！"));
    return;
  }
  FramelessDialog::accept();
}

QString TokenPickerDialog::Pick(QWidget* parent) {
  TokenPickerDialog picker(parent);
  if (picker.exec() != QDialog::Accepted) return {};
  return picker.Token();
}

QString PickToken(QWidget* parent) { return PickerInPlace()(parent); }

void SetTokenPicker(TokenPicker pick) {
  // Calling an empty std::function throws, so the dialog's own Pick goes in instead and PickToken
  // can call without a test.
  PickerInPlace() = pick ? std::move(pick) : TokenPicker(TokenPickerDialog::Pick);
}

}  // namespace zelu::gui
