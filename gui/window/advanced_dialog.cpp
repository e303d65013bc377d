/*
 * Copies a batch record's save settings into controls and, after OK, back into the record. The
 * constructor fills the controls; Edited overwrites the fields that have a control in the copy it
 * is given, and the others pass through unchanged. Run joins the two and changes the caller's
 * record in memory, leaving it to the caller to store it. Enum values double as list index and
 * button ids.
 */
#include "gui/window/advanced_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/controls/dialog_controls.h"

namespace zelu::gui {

namespace {

// The level names, translated where they are shown.
constexpr const char* kQualityNames[] = {QT_TRANSLATE_NOOP("zelu::gui::AdvancedDialog", "差"),
                                         QT_TRANSLATE_NOOP("zelu::gui::AdvancedDialog", "一般"),
                                         QT_TRANSLATE_NOOP("zelu::gui::AdvancedDialog", "好"),
                                         QT_TRANSLATE_NOOP("zelu::gui::AdvancedDialog", "很好"),
                                         QT_TRANSLATE_NOOP("zelu::gui::AdvancedDialog", "最佳")};

}  // namespace

AdvancedDialog::AdvancedDialog(const BatchInfo& info, QWidget* parent)
    : FramelessDialog(tr(" 批量处理 - 高级设置 "), parent),
      quality_(new QSlider(Qt::Horizontal, body())),
      quality_name_(NewLabel("lblQuality", {}, body())),
      resize_method_(new QComboBox(body())),
      save_to_jpeg_(
          NewCheckBox("cbSaveToJpeg", tr("图片统一保存为JPEG格式"), info.save_to_jpeg, body())),
      keep_update_time_(NewCheckBox("cbKeepUpdTime", tr("保存时保持原始文件的更改时间"),
                                    info.keep_update_time, body())),
      save_exif_(NewCheckBox("cbSaveExif", tr("保留照片的EXIF信息"), info.save_exif, body())),
      name_clash_(new QButtonGroup(this)),
      shrink_on_load_(NewCheckBox("cbShrinkOnLoad", tr("缩小JPEG时按需快速解码"),
                                  info.shrink_on_load, body())) {
  quality_->setObjectName("TrackQuality");
  // ShowQualityName uses the slider's value as an index into the five names of kQualityNames, so
  // this range must stay within 0 to 4.
  const NumberRange levels = BatchInfo::Fields().Range("SaveQuality");
  quality_->setRange(levels.low, levels.high);
  quality_->setPageStep(1);
  quality_->setTickPosition(QSlider::TicksBelow);
  connect(quality_, &QSlider::valueChanged, this, &AdvancedDialog::ShowQualityName);
  quality_->setValue(info.save_quality);
  // setValue sends no signal when the slider already stands at that value, and the label would
  // then stay empty. The slider is asked, not the record, because setValue keeps the level within
  // the range.
  ShowQualityName(quality_->value());

  resize_method_->setObjectName("cbCompressFunc");
  // The order of the items must follow the values of ResizeMethod, because the index is cast from
  // the enum below and back to it in Edited.
  resize_method_->addItem(tr("快速缩放"));    // ResizeMethod::kFast
  resize_method_->addItem(tr("高质量缩放"));  // ResizeMethod::kHighQuality
  resize_method_->setCurrentIndex(static_cast<int>(info.compress_func));

  auto* clash_box = new QGroupBox(tr("文件重名时保存"), body());
  clash_box->setObjectName("rgOverSaveType");
  auto* clash_layout = new QHBoxLayout(clash_box);
  clash_layout->addWidget(NewRadioButton("rbSerialSave", tr("流水号备份保存"), name_clash_,
                                         static_cast<int>(NameClash::kSerialNumber), clash_box));
  clash_layout->addWidget(NewRadioButton("rbAskSave", tr("询问保存方式"), name_clash_,
                                         static_cast<int>(NameClash::kAsk), clash_box));
  clash_layout->addStretch();
  // button() returns null for an id that no button has, so over_save_type must be one of the two
  // values used above.
  name_clash_->button(static_cast<int>(info.over_save_type))->setChecked(true);

  auto* choices = new QGridLayout;
  choices->addWidget(new QLabel(tr("保存质量："), body()), 0, 0);
  choices->addWidget(quality_, 0, 1);
  choices->addWidget(quality_name_, 0, 2);
  choices->addWidget(new QLabel(tr("缩放算法："), body()), 1, 0);
  choices->addWidget(resize_method_, 1, 1);
  // Room for the widest level name up front, so the slider keeps its length.
  int widest = 0;
  // The names are measured as translated, since the widest one can differ from language to
  // language.
  for (const char* name : kQualityNames)
    widest = std::max(widest, fontMetrics().horizontalAdvance(tr(name)));
  quality_name_->setMinimumWidth(widest);

  auto* layout = new QVBoxLayout(body());
  layout->addLayout(choices);
  for (QCheckBox* check : {save_to_jpeg_, keep_update_time_, save_exif_, shrink_on_load_})
    layout->addWidget(check);
  layout->addWidget(clash_box);
  layout->addLayout(NewOkCancelRow(this, body()));
}

BatchInfo AdvancedDialog::Edited(BatchInfo info) const {
  info.save_quality = quality_->value();
  info.compress_func = static_cast<ResizeMethod>(resize_method_->currentIndex());
  info.save_to_jpeg = save_to_jpeg_->isChecked();
  info.keep_update_time = keep_update_time_->isChecked();
  info.save_exif = save_exif_->isChecked();
  // checkedId() would be -1 with no button checked; the constructor checks one, and the group's
  // exclusive choice keeps one checked.
  info.over_save_type = static_cast<NameClash>(name_clash_->checkedId());
  info.shrink_on_load = shrink_on_load_->isChecked();
  return info;
}

bool AdvancedDialog::Run(BatchInfo& info, QWidget* parent) {
  AdvancedDialog dialog(info, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog keeps no copy of the record, so the caller's own goes in again to supply the fields
  // without a control.
  info = dialog.Edited(info);
  return true;
}

void AdvancedDialog::ShowQualityName(int level) {
  quality_name_->setText(tr(kQualityNames[level]));
}

}  // namespace zelu::gui
