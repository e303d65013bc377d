// The save settings of the Batch record: shown when opened, copied back only on OK.
#include "gui/window/advanced_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "dialog_testing.h"

namespace zelu::gui {
namespace {

using test::Child;

// Every field the dialog edits away from its default.
BatchInfo Unusual() {
  // OkCopiesEveryControlBack starts from a default record and expects these values. If the
  // quality, method or clash value here equalled its default, that test would pass without the
  // control ever being copied.
  BatchInfo info;
  info.save_to = "/home/u/out";
  info.save_quality = 1;
  info.compress_func = ResizeMethod::kFast;
  info.save_to_jpeg = true;
  info.keep_update_time = false;
  info.save_exif = false;
  info.over_save_type = NameClash::kSerialNumber;
  info.shrink_on_load = false;
  return info;
}

// Compares field by field so that a failure names the field. save_to is compared too, although no
// control here sets it. A new setting needs a line both here and in Unusual().
void ExpectSameEditedFields(const BatchInfo& actual, const BatchInfo& expected) {
  EXPECT_EQ(actual.save_quality, expected.save_quality);
  EXPECT_EQ(actual.compress_func, expected.compress_func);
  EXPECT_EQ(actual.save_to_jpeg, expected.save_to_jpeg);
  EXPECT_EQ(actual.keep_update_time, expected.keep_update_time);
  EXPECT_EQ(actual.save_exif, expected.save_exif);
  EXPECT_EQ(actual.over_save_type, expected.over_save_type);
  EXPECT_EQ(actual.shrink_on_load, expected.shrink_on_load);
  EXPECT_EQ(actual.save_to, expected.save_to);
}

TEST(AdvancedDialog, OpensOnTheRecordsValues) {
  AdvancedDialog dialog(Unusual());
  dialog.show();
  EXPECT_EQ(dialog.caption()->text(), " 批量处理 - 高级设置 ");
  // The slider position is save_quality itself, so 1 selects the second name, "一般".
  EXPECT_EQ(Child<QSlider>(dialog, "TrackQuality").value(), 1);
  EXPECT_EQ(Child<QLabel>(dialog, "lblQuality").text(), "一般");
  const auto& method = Child<QComboBox>(dialog, "cbCompressFunc");
  ASSERT_EQ(method.count(), 2);
  EXPECT_EQ(method.itemText(0), "快速缩放");
  EXPECT_EQ(method.itemText(1), "高质量缩放");
  // ResizeMethod::kFast from Unusual() appears as entry 0; the OK test relies on the same mapping
  // in the other direction.
  EXPECT_EQ(method.currentIndex(), 0);
  const struct {
    const char* name;
    const char* text;
    bool checked;
  } checks[] = {{"cbSaveToJpeg", "图片统一保存为JPEG格式", true},
                {"cbKeepUpdTime", "保存时保持原始文件的更改时间", false},
                {"cbSaveExif", "保留照片的EXIF信息", false},
                {"cbShrinkOnLoad", "缩小JPEG时按需快速解码", false}};
  for (const auto& c : checks) {
    const auto& check = Child<QCheckBox>(dialog, c.name);
    EXPECT_EQ(check.text(), QString::fromUtf8(c.text));
    EXPECT_EQ(check.isChecked(), c.checked) << c.name;
  }
  const auto& clash = Child<QGroupBox>(dialog, "rgOverSaveType");
  EXPECT_EQ(clash.title(), "文件重名时保存");
  // Qt returns children in creation order, so index 0 is the serial number choice and index 1 the
  // question.
  const QList<QRadioButton*> radios = clash.findChildren<QRadioButton*>();
  // Asserted rather than expected, because the next lines index the list.
  ASSERT_EQ(radios.size(), 2);
  EXPECT_EQ(radios[0]->text(), "流水号备份保存");
  EXPECT_EQ(radios[1]->text(), "询问保存方式");
  EXPECT_TRUE(radios[0]->isChecked());
  EXPECT_EQ(Child<QPushButton>(dialog, "BtnOK").text(), "确定(&O)");
  EXPECT_TRUE(Child<QPushButton>(dialog, "BtnOK").isDefault());
  EXPECT_EQ(Child<QPushButton>(dialog, "BtnCancel").text(), "取消(&C)");
  test::ExpectNoClippedCaption(dialog);
}

TEST(AdvancedDialog, TheQualityLabelNamesEachLevel) {
  const char* names[] = {"差", "一般", "好", "很好", "最佳"};
  AdvancedDialog dialog{BatchInfo{}};
  auto& slider = Child<QSlider>(dialog, "TrackQuality");
  EXPECT_EQ(slider.minimum(), 0);
  EXPECT_EQ(slider.maximum(), 4);
  EXPECT_EQ(slider.pageStep(), 1);
  // The levels come out of order, so the label has to follow the value itself instead of stepping
  // from one name to the next.
  for (int level : {4, 0, 2, 1, 3}) {
    slider.setValue(level);
    EXPECT_EQ(Child<QLabel>(dialog, "lblQuality").text(), QString::fromUtf8(names[level]));
  }
}

TEST(AdvancedDialog, OkCopiesEveryControlBack) {
  const BatchInfo opened;
  AdvancedDialog dialog(opened);
  dialog.show();
  Child<QSlider>(dialog, "TrackQuality").setValue(1);
  Child<QComboBox>(dialog, "cbCompressFunc").setCurrentIndex(0);
  // click() toggles, so this ends at Unusual()'s values only while the four defaults are the
  // opposite of them.
  for (const char* check : {"cbSaveToJpeg", "cbKeepUpdTime", "cbSaveExif", "cbShrinkOnLoad"})
    Child<QCheckBox>(dialog, check).click();
  Child<QGroupBox>(dialog, "rgOverSaveType").findChildren<QRadioButton*>()[0]->click();
  Child<QPushButton>(dialog, "BtnOK").click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  BatchInfo expected = Unusual();
  // The path has no control in this test, so Edited() must hand back the one in the record it is
  // given.
  expected.save_to = opened.save_to;
  ExpectSameEditedFields(dialog.Edited(opened), expected);
}

TEST(AdvancedDialog, RunCopiesBackOnOkOnly) {
  BatchInfo info = Unusual();
  // The handler has to be set before Run, which returns only once the dialog has been closed from
  // inside it.
  test::OnNextModal([](QWidget& dialog) {
    // Two controls change before Cancel, so an unchanged record proves that the edits were
    // dropped.
    Child<QSlider>(dialog, "TrackQuality").setValue(4);
    Child<QCheckBox>(dialog, "cbSaveExif").click();
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  EXPECT_FALSE(AdvancedDialog::Run(info, nullptr));
  ExpectSameEditedFields(info, Unusual());

  test::OnNextModal([](QWidget& dialog) {
    Child<QSlider>(dialog, "TrackQuality").setValue(4);
    Child<QCheckBox>(dialog, "cbSaveExif").click();
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  EXPECT_TRUE(AdvancedDialog::Run(info, nullptr));
  // Starting from quality 1 and EXIF off, the slider gives 4 and one click gives true; the other
  // fields must come through untouched.
  BatchInfo expected = Unusual();
  expected.save_quality = 4;
  expected.save_exif = true;
  ExpectSameEditedFields(info, expected);
}

}  // namespace
}  // namespace zelu::gui
