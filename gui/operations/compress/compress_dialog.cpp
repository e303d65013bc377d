/*
 * Lets the user edit a CompressSettings and turns the result into a scheme text. Run reads the
 * settings from the ini file, shows the dialog modally and, after OK, collects the controls
 * through Settings, writes them back and returns the text. The constructor fills the controls from
 * the settings and ties the three size choices to their boxes, so that EnableChosenSizeBoxes can
 * switch whole groups on and off. The size mode number links it all: it is the radio button's id,
 * the index into size_boxes_ and the stored size_type.
 */
#include "gui/operations/compress/compress_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <initializer_list>

#include "gui/controls/dialog_controls.h"

namespace zelu::gui {

namespace {

// These values are stored as size_type, so renumbering them would change the meaning of settings
// already saved.
constexpr int kSideMode = 0;
constexpr int kScaleMode = 1;
constexpr int kCustomMode = 2;
// The custom width and height boxes; not stored.
constexpr NumberRange kCustomSideRange{10, 9999};
// The order is the combo box's index and thereby the stored max_side; the names are only marked
// here and translated by tr when the box is filled.
constexpr const char* kSideNames[] = {QT_TRANSLATE_NOOP("zelu::gui::CompressDialog", "较长边"),
                                      QT_TRANSLATE_NOOP("zelu::gui::CompressDialog", "较短边"),
                                      QT_TRANSLATE_NOOP("zelu::gui::CompressDialog", "宽度"),
                                      QT_TRANSLATE_NOOP("zelu::gui::CompressDialog", "高度")};
// "-" stands for a separator line.
constexpr std::initializer_list<const char*> kScaleChoices = {
    "10%", "20%", "30%", "40%", "50%", "80%", "-", "120%", "150%", "200%", "300%"};
constexpr std::initializer_list<const char*> kPixelChoices = {
    "120", "320", "520", "640", "720", "800", "1024", "1280", "1600", "2048"};

QLineEdit* NewNumberEdit(const char* name, const std::string& text, QWidget* parent) {
  auto* edit = new QLineEdit(QString::fromStdString(text), parent);
  edit->setObjectName(name);
  // The pattern lets through digits of any length and also an empty text, so whoever reads the
  // setting has to cope with an empty or very large number.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

// A ".." button that drops a menu of numbers just below itself; a choice fills target with
// the number, without its "%".
QToolButton* NewChoiceButton(const char* name, const char* menu_name,
                             std::initializer_list<const char*> choices, QLineEdit* target,
                             QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(QStringLiteral(".."));
  auto* menu = new QMenu(button);
  menu->setObjectName(menu_name);
  for (const char* choice : choices) {
    const QString text = QString::fromUtf8(choice);
    if (text == "-") {
      menu->addSeparator();
      continue;
    }
    // The action shows "80%" but carries "80", since the "%" is a label beside the edit and the
    // edit's validator takes digits only.
    menu->addAction(text)->setData(QString(text).remove('%'));
  }
  // With target as the context object the connection ends when the edit is destroyed, so the
  // captured pointer is not used after that.
  QObject::connect(menu, &QMenu::triggered, target,
                   [target](QAction* action) { target->setText(action->data().toString()); });
  // The menu's position is in screen coordinates, hence the mapping of the button's lower left
  // corner.
  QObject::connect(button, &QToolButton::clicked, menu, [button, menu] {
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
  });
  return button;
}

}  // namespace

CompressDialog::CompressDialog(const CompressSettings& settings, QWidget* parent)
    : FramelessDialog(settings.resize_only ? tr(" 批量处理 - 缩放尺寸 ") : tr(" 批量处理 - 压缩 "),
                      parent),
      opened_(settings),
      size_type_(new QButtonGroup(this)),
      max_side_(new QComboBox(body())),
      max_px_(NewNumberEdit("EditMaxPx", settings.max_px, body())),
      scale_(NewNumberEdit("EditScale", settings.scale, body())),
      width_(NewSpinBox("EditWidth", kCustomSideRange, settings.width, body())),
      height_(NewSpinBox("EditHeight", kCustomSideRange, settings.height, body())),
      quality_(new QSlider(Qt::Horizontal, body())),
      limit_on_(NewCheckBox("cbLimitSize", tr("JPEG 转换文件限制"), settings.limit_on, body())),
      limit_(new SizeLimitGroup(settings.limit, body())) {
  max_side_->setObjectName("cbMaxSide");
  for (const char* name : kSideNames) max_side_->addItem(tr(name));
  // A side the section does not know counts as the long side.
  max_side_->setCurrentIndex(
      settings.max_side >= 0 && settings.max_side < max_side_->count() ? settings.max_side : 0);
  QToolButton* px_button = NewChoiceButton("BtnPxMenu", "PopPx", kPixelChoices, max_px_, body());
  QToolButton* scale_button =
      NewChoiceButton("BtnScaleMenu", "PopScale", kScaleChoices, scale_, body());
  // The groups must be filled before EnableChosenSizeBoxes first runs, or the boxes of the modes
  // not chosen would stay enabled.
  size_boxes_[kSideMode] = {max_side_, max_px_, px_button};
  size_boxes_[kScaleMode] = {scale_, scale_button};
  size_boxes_[kCustomMode] = {width_, height_};

  auto* sizes = new QGridLayout;
  sizes->addWidget(NewRadioButton("rbSizeSide", tr("不超过"), size_type_, kSideMode, body()), 0, 0);
  sizes->addLayout(NewRow({max_side_, max_px_, px_button}), 0, 1);
  sizes->addWidget(NewRadioButton("rbSizeScale", tr("按比例调整"), size_type_, kScaleMode, body()),
                   1, 0);
  sizes->addLayout(NewRow({scale_, scale_button, new QLabel(QStringLiteral("%"), body())}), 1, 1);
  sizes->addWidget(
      NewRadioButton("rbSizeCustom", tr("自定义（可能变形）"), size_type_, kCustomMode, body()), 2,
      0);
  sizes->addLayout(NewRow({width_, new QLabel(QStringLiteral("*"), body()), height_}), 2, 1);
  // size_type has to be 0, 1 or 2, the ids given above, because button() returns null for other
  // ids. The button is checked before the signal is connected, so the first enabling is done by
  // the direct call below.
  size_type_->button(settings.size_type)->setChecked(true);
  connect(size_type_, &QButtonGroup::idToggled, this, &CompressDialog::EnableChosenSizeBoxes);
  EnableChosenSizeBoxes();

  auto* quality_group = new QGroupBox(tr("保存质量"), body());
  quality_group->setObjectName("GroupQuality");
  quality_->setObjectName("TrackJpgQty");
  // The slider takes its limits from the description of the stored field, so it cannot offer a
  // quality outside that range.
  const NumberRange qualities = CompressSettings::QualityFields().Range("JpgQty");
  quality_->setRange(qualities.low, qualities.high);
  quality_->setValue(settings.jpeg_quality);
  // Reads the slider rather than the settings, so the label agrees with the value after the slider
  // has bounded it.
  QLabel* quality_number = NewLabel("lblJpgQty", QString::number(quality_->value()), body());
  // Room for three digits from the start keeps the slider from changing length as the number goes
  // from 99 to 100.
  quality_number->setMinimumWidth(quality_number->fontMetrics().horizontalAdvance("100"));
  connect(quality_, &QSlider::valueChanged, quality_number, qOverload<int>(&QLabel::setNum));
  auto* quality_row = new QHBoxLayout(quality_group);
  quality_row->addWidget(quality_, 1);
  quality_row->addWidget(quality_number);

  limit_->setObjectName("GroupLimit");
  // toggled reports changes only, so the starting state has to be set by hand.
  limit_->setEnabled(settings.limit_on);
  connect(limit_on_, &QCheckBox::toggled, limit_, &QWidget::setEnabled);

  auto* layout = new QVBoxLayout(body());
  layout->addLayout(sizes);
  layout->addWidget(quality_group);
  layout->addWidget(limit_on_);
  layout->addWidget(limit_);
  layout->addLayout(NewOkCancelRow(this, body()));

  // The combination's resize step has no quality or limit of its own.
  for (QWidget* full_only : std::initializer_list<QWidget*>{quality_group, limit_on_, limit_})
    full_only->setVisible(!settings.resize_only);
  // Comes after the hiding, so that the short form shrinks to the controls still in sight.
  adjustSize();
}

// Starts from the settings the dialog opened with, so that a field without a control, such as
// resize_only, keeps its value. The hidden quality and limit controls are read as well; in the
// short form they still hold what they were filled with.
CompressSettings CompressDialog::Settings() const {
  CompressSettings settings = opened_;
  settings.size_type = size_type_->checkedId();
  settings.max_side = max_side_->currentIndex();
  settings.max_px = max_px_->text().toStdString();
  settings.scale = scale_->text().toStdString();
  settings.width = width_->value();
  settings.height = height_->value();
  settings.jpeg_quality = quality_->value();
  settings.limit_on = limit_on_->isChecked();
  settings.limit = limit_->Limit();
  return settings;
}

QString CompressDialog::Run(IniFile& settings, bool resize_only, QWidget* parent) {
  CompressSettings opened = CompressSettings::Read(settings);
  // Set after reading, because the caller and not the ini file decides which form is shown.
  opened.resize_only = resize_only;
  CompressDialog dialog(opened, parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  const CompressSettings chosen = dialog.Settings();
  chosen.Write(settings);
  return QString::fromStdString(CompressSchemeText(chosen));
}

void CompressDialog::EnableChosenSizeBoxes() {
  // idToggled comes both for the button going off and for the one going on. Asking the group for
  // its checked id, instead of using the signal's arguments, gives the same end result whichever
  // comes last.
  for (int mode = 0; mode < static_cast<int>(size_boxes_.size()); ++mode)
    for (QWidget* box : size_boxes_[mode]) box->setEnabled(mode == size_type_->checkedId());
}

}  // namespace zelu::gui
