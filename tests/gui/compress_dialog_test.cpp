// The compress dialog in both forms: the scheme texts it returns, which boxes take input,
// the number menus and what it writes back to section BatCompress.
#include "gui/operations/compress/compress_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <functional>

#include "dialog_testing.h"

namespace zelu::gui {
namespace {

using test::Child;

// Default settings apart from the choice of form: true for the resize-only one, false for the one
// with quality and limit.
CompressSettings Opened(bool resize_only) {
  CompressSettings settings;
  settings.resize_only = resize_only;
  return settings;
}

// Picks a menu item by its caption without opening the menu. An unknown caption is reported as a
// failure, but the calling test goes on.
void Choose(QWidget& dialog, const char* menu, const char* item) {
  for (QAction* action : Child<QMenu>(dialog, menu).actions())
    if (action->text() == item) return action->trigger();
  ADD_FAILURE() << "no item " << item << " in " << menu;
}

TEST(CompressDialog, RunReturnsTheSchemeTextOfTheChosenSize) {
  // The text is a caption, "$#," and the command. What px holds depends on Size: 0 gives pixels
  // and side index, 1 the percentage, 2 width and height. SaveQty appears in the full form only,
  // and the two limit values only once the limit is ticked.
  const struct {
    const char* what;
    bool resize_only;
    std::function<void(QWidget&)> edit;
    const char* expected;
  } cases[] = {
      {"long side", true, [](QWidget&) {}, "长边800$#,t=1,Size=0,px=800/0"},
      {"percent", true,
       [](QWidget& d) {
         Child<QRadioButton>(d, "rbSizeScale").click();
         Child<QLineEdit>(d, "EditScale").setText("50");
       },
       "50%$#,t=1,Size=1,px=50"},
      {"width and height", true, [](QWidget& d) { Child<QRadioButton>(d, "rbSizeCustom").click(); },
       "1024*768$#,t=1,Size=2,px=1024/768"},
      {"short side with quality", false,
       [](QWidget& d) {
         // Side index 1 is the shorter side: it changes the caption to "短边640" and ends px as
         // 640/1.
         Child<QComboBox>(d, "cbMaxSide").setCurrentIndex(1);
         Child<QLineEdit>(d, "EditMaxPx").setText("640");
       },
       "短边640$#,t=1,Size=0,px=640/1,SaveQty=85"},
      {"height with quality", false,
       [](QWidget& d) {
         Child<QComboBox>(d, "cbMaxSide").setCurrentIndex(3);
         Choose(d, "PopPx", "720");
         Child<QSlider>(d, "TrackJpgQty").setValue(60);
       },
       "高度720$#,t=1,Size=0,px=720/3,SaveQty=60"},
      {"percent with the limit", false,
       [](QWidget& d) {
         Child<QRadioButton>(d, "rbSizeScale").click();
         // The item fills the scale box without its percent sign, hence px=150.
         Choose(d, "PopScale", "150%");
         Child<QSlider>(d, "TrackJpgQty").setValue(90);
         Child<QCheckBox>(d, "cbLimitSize").click();
         Child<QSpinBox>(d, "SpinLimitSize").setValue(200);
         Child<QSpinBox>(d, "SpinLimitQty").setValue(60);
       },
       "150%$#,t=1,Size=1,px=150,SaveQty=90,LimitSize=200,LimitQty=60"},
      {"custom size with the limit", false,
       [](QWidget& d) {
         Child<QRadioButton>(d, "rbSizeCustom").click();
         Child<QSpinBox>(d, "EditWidth").setValue(300);
         Child<QSpinBox>(d, "EditHeight").setValue(200);
         // Only the tick changes here, so LimitSize=100 and LimitQty=70 are the values the boxes
         // open with.
         Child<QCheckBox>(d, "cbLimitSize").click();
       },
       "300*200$#,t=1,Size=2,px=300/200,SaveQty=85,LimitSize=100,LimitQty=70"},
  };
  for (const auto& c : cases) {
    // A fresh section for each case, because OK writes the choices back and they would become the
    // next case's opening values.
    IniFile ini;
    // Has to be set before Run, which blocks until the handler closes the dialog. Capturing c by
    // reference works because Run ends within the same pass.
    test::OnNextModal([&c](QWidget& dialog) {
      c.edit(dialog);
      Child<QPushButton>(dialog, "BtnOK").click();
    });
    EXPECT_EQ(CompressDialog::Run(ini, c.resize_only, nullptr).toStdString(), c.expected) << c.what;
  }
}

TEST(CompressDialog, OnlyTheChosenSizeTypesBoxesTakeInput) {
  const char* side[] = {"cbMaxSide", "EditMaxPx", "BtnPxMenu"};
  const char* scale[] = {"EditScale", "BtnScaleMenu"};
  const char* custom[] = {"EditWidth", "EditHeight"};
  const struct {
    const char* radio;
    int size_type;
    bool side, scale, custom;
  } cases[] = {{"rbSizeScale", 1, false, true, false},
               {"rbSizeCustom", 2, false, false, true},
               {"rbSizeSide", 0, true, false, false}};
  // Default settings open on the side choice, so its three boxes are enabled before any click.
  CompressDialog dialog(Opened(false));
  for (const char* name : side) EXPECT_TRUE(Child<QWidget>(dialog, name).isEnabled()) << name;
  // The side choice comes last because it is the one open at the start: clicked first, it would
  // change nothing and prove nothing.
  for (const auto& c : cases) {
    Child<QRadioButton>(dialog, c.radio).click();
    // Settings() reads the controls directly, with no need for OK.
    EXPECT_EQ(dialog.Settings().size_type, c.size_type);
    for (const char* name : side)
      EXPECT_EQ(Child<QWidget>(dialog, name).isEnabled(), c.side) << c.radio << name;
    for (const char* name : scale)
      EXPECT_EQ(Child<QWidget>(dialog, name).isEnabled(), c.scale) << c.radio << name;
    for (const char* name : custom)
      EXPECT_EQ(Child<QWidget>(dialog, name).isEnabled(), c.custom) << c.radio << name;
  }
}

TEST(CompressDialog, TheLimitGroupFollowsItsCheckBox) {
  CompressDialog dialog(Opened(false));
  auto& limit = Child<QCheckBox>(dialog, "cbLimitSize");
  EXPECT_EQ(limit.text(), "JPEG 转换文件限制");
  // The limit is off by default, so one click turns the group on and the second turns it off
  // again.
  EXPECT_FALSE(Child<QGroupBox>(dialog, "GroupLimit").isEnabled());
  limit.click();
  EXPECT_TRUE(Child<QGroupBox>(dialog, "GroupLimit").isEnabled());
  limit.click();
  EXPECT_FALSE(Child<QGroupBox>(dialog, "GroupLimit").isEnabled());
}

TEST(CompressDialog, TheMenusDropBelowTheirButtonsAndFillTheBoxes) {
  CompressDialog dialog(Opened(false));
  dialog.show();
  QStringList scale_items;
  int separators = 0;
  for (QAction* action : Child<QMenu>(dialog, "PopScale").actions()) {
    if (action->isSeparator())
      ++separators;
    else
      scale_items << action->text();
  }
  EXPECT_EQ(scale_items, QStringList({"10%", "20%", "30%", "40%", "50%", "80%", "120%", "150%",
                                      "200%", "300%"}));
  EXPECT_EQ(separators, 1);
  // Index 6 puts the separator after the six reductions, 10% to 80%, and before the four
  // enlargements.
  EXPECT_TRUE(Child<QMenu>(dialog, "PopScale").actions()[6]->isSeparator());
  QStringList px_items;
  for (QAction* action : Child<QMenu>(dialog, "PopPx").actions()) px_items << action->text();
  EXPECT_EQ(px_items, QStringList({"120", "320", "520", "640", "720", "800", "1024", "1280", "1600",
                                   "2048"}));

  // The scale button is disabled while the side choice is active, and click() on a disabled button
  // does nothing, so the choice has to change first.
  Child<QRadioButton>(dialog, "rbSizeScale").click();
  auto& button = Child<QToolButton>(dialog, "BtnScaleMenu");
  EXPECT_EQ(button.text(), "..");
  button.click();
  auto& menu = Child<QMenu>(dialog, "PopScale");
  EXPECT_TRUE(menu.isVisible());
  // The popup hangs from the button's lower left corner, compared in screen coordinates.
  EXPECT_EQ(menu.pos(), button.mapToGlobal(QPoint(0, button.height())));
  Choose(dialog, "PopScale", "50%");
  // Triggering an item from code does not close the popup.
  menu.close();
  // The percent sign is dropped, since the box accepts digits only.
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditScale").text(), "50");
  // Works although the scale choice is active: the menu fills its box whichever size type is
  // chosen.
  Choose(dialog, "PopPx", "1280");
  EXPECT_EQ(Child<QLineEdit>(dialog, "EditMaxPx").text(), "1280");
}

TEST(CompressDialog, NumberBoxesTakeDigitsOnly) {
  CompressDialog dialog(Opened(false));
  dialog.show();
  for (const char* name : {"EditMaxPx", "EditScale"}) {
    auto& edit = Child<QLineEdit>(dialog, name);
    // EditScale opens disabled because the side choice is active; it is enabled here so that it
    // takes the keys.
    edit.setEnabled(true);
    edit.clear();
    // The letter and the minus stand between two digits, so "75" shows that they were skipped
    // while typing carried on after them.
    for (const QString& key : {QString("7"), QString("a"), QString("-"), QString("5")}) {
      // The key code is 0 because a line edit inserts the event's text; sendEvent delivers it at
      // once, so the result can be read straight after.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
      QApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.text(), "75") << name;
  }
  const struct {
    const char* name;
    int minimum, maximum, step, value;
  } boxes[] = {{"EditWidth", 10, 9999, 1, 1024},
               {"EditHeight", 10, 9999, 1, 768},
               {"SpinLimitSize", 1, 10240, 1, 100},
               {"SpinLimitQty", 0, 100, 5, 70}};
  // The opening values checked here are the ones the command texts in the first test rely on, such
  // as 1024/768 and the limit of 100.
  for (const auto& b : boxes) {
    const auto& box = Child<QSpinBox>(dialog, b.name);
    EXPECT_EQ(box.minimum(), b.minimum) << b.name;
    EXPECT_EQ(box.maximum(), b.maximum) << b.name;
    EXPECT_EQ(box.singleStep(), b.step) << b.name;
    EXPECT_EQ(box.value(), b.value) << b.name;
  }
}

TEST(CompressDialog, FullFormShowsQualityAndLimit) {
  CompressDialog dialog(Opened(false));
  dialog.show();
  EXPECT_EQ(dialog.caption()->text(), " 批量处理 - 压缩 ");
  EXPECT_EQ(Child<QGroupBox>(dialog, "GroupQuality").title(), "保存质量");
  auto& quality = Child<QSlider>(dialog, "TrackJpgQty");
  // The slider itself keeps the quality within 30 to 100.
  EXPECT_EQ(quality.minimum(), 30);
  EXPECT_EQ(quality.maximum(), 100);
  EXPECT_EQ(quality.value(), 85);
  EXPECT_EQ(Child<QLabel>(dialog, "lblJpgQty").text(), "85");
  // The label must follow the slider as it moves, not just show the opening value.
  quality.setValue(42);
  EXPECT_EQ(Child<QLabel>(dialog, "lblJpgQty").text(), "42");

  QStringList limit_texts;
  // findChildren also searches nested widgets, so labels deeper inside the group are collected
  // too.
  for (const QLabel* label : Child<QGroupBox>(dialog, "GroupLimit").findChildren<QLabel*>())
    limit_texts << label->text();
  for (const char* text : {"不超过", "KB，超过自动", "降低保存质量(不低于                )",
                           "降质量仍超过限制将减小分辨率"})
    EXPECT_TRUE(limit_texts.contains(QString::fromUtf8(text))) << text;
  // The lowest quality box sits inside the gap of its label's text.
  auto& lowest = Child<QSpinBox>(dialog, "SpinLimitQty");
  // The spin box is a child of the label, so its position is in the label's coordinates and can be
  // compared with text widths.
  const auto* label = qobject_cast<QLabel*>(lowest.parentWidget());
  ASSERT_NE(label, nullptr);
  // The box starts where the text before the gap ends, and its right edge may not pass the end of
  // the spaces. The strings must therefore match the label exactly, spaces included, and a wider
  // box needs a wider gap.
  EXPECT_EQ(lowest.x(), label->fontMetrics().horizontalAdvance("降低保存质量(不低于"));
  EXPECT_LE(lowest.geometry().right(),
            label->fontMetrics().horizontalAdvance("降低保存质量(不低于                "));
  test::ExpectNoClippedCaption(dialog);
}

TEST(CompressDialog, ResizeOnlyFormHidesQualityAndLimitAndIsShorter) {
  CompressDialog full(Opened(false));
  CompressDialog resize_only(Opened(true));
  resize_only.show();
  EXPECT_EQ(resize_only.caption()->text(), " 批量处理 - 缩放尺寸 ");
  // isHidden() is the widget's own state, so this holds only if the form hid them, not merely
  // because a parent is not showing.
  for (const char* name : {"cbLimitSize", "GroupLimit", "GroupQuality"})
    EXPECT_TRUE(Child<QWidget>(resize_only, name).isHidden()) << name;
  EXPECT_LT(resize_only.height(), full.height());
  const struct {
    const char* name;
    const char* text;
  } radios[] = {{"rbSizeSide", "不超过"},
                {"rbSizeScale", "按比例调整"},
                {"rbSizeCustom", "自定义（可能变形）"}};
  for (const auto& r : radios)
    EXPECT_EQ(Child<QRadioButton>(resize_only, r.name).text(), QString::fromUtf8(r.text));
  QStringList sides;
  // The order matters beyond the looks: the index is the number after the slash in px, so "高度"
  // yields 720/3 in the first test.
  const auto& side = Child<QComboBox>(resize_only, "cbMaxSide");
  for (int i = 0; i < side.count(); ++i) sides << side.itemText(i);
  EXPECT_EQ(sides, QStringList({"较长边", "较短边", "宽度", "高度"}));
  test::ExpectNoClippedCaption(resize_only);
}

// A section other than the defaults in every key the full form writes.
IniFile StoredSection() {
  IniFile ini;
  // 1 is the scale choice, so a dialog that ignored the section would show up by opening on the
  // side choice.
  ini.WriteInteger(kCompressSection, "SizeType", 1);
  ini.WriteInteger(kCompressSection, "MaxSide", 2);
  // MaxPx and Scale are stored as text, while the other numbers are written as integers.
  ini.WriteString(kCompressSection, "MaxPx", "640");
  ini.WriteString(kCompressSection, "Scale", "30");
  ini.WriteInteger(kCompressSection, "JpgQty", 60);
  ini.WriteBool(kCompressSection, "bLimitSize", true);
  ini.WriteInteger(kCompressSection, "LimitSize", 300);
  ini.WriteInteger(kCompressSection, "LimitQty", 50);
  return ini;
}

// Moves the controls behind the eight stored keys away from StoredSection()'s values. It also sets
// those the resize-only form hides, which is what lets the test show that this form does not write
// them.
void ChangeEverything(QWidget& dialog) {
  Child<QRadioButton>(dialog, "rbSizeSide").click();
  Child<QComboBox>(dialog, "cbMaxSide").setCurrentIndex(3);
  Child<QLineEdit>(dialog, "EditMaxPx").setText("1600");
  Child<QLineEdit>(dialog, "EditScale").setText("80");
  Child<QSlider>(dialog, "TrackJpgQty").setValue(95);
  // Sets the state rather than toggling it, so the result is off whatever the box opened with.
  Child<QCheckBox>(dialog, "cbLimitSize").setChecked(false);
  Child<QSpinBox>(dialog, "SpinLimitSize").setValue(500);
  Child<QSpinBox>(dialog, "SpinLimitQty").setValue(40);
}

TEST(CompressDialog, OkWritesTheSectionAndTheResizeOnlyFormLeavesQualityAndLimit) {
  // The resize-only row repeats StoredSection()'s quality and limit values; the full row has those
  // from ChangeEverything().
  const struct {
    bool resize_only;
    const char* quality;
    const char* limit_on;
    const char* limit_kb;
    const char* lowest;
  } cases[] = {{true, "60", "1", "300", "50"}, {false, "95", "0", "500", "40"}};
  for (const auto& c : cases) {
    IniFile ini = StoredSection();
    test::OnNextModal([](QWidget& dialog) {
      // Checked before anything is edited, to show that the dialog opened on the stored section.
      EXPECT_EQ(Child<QLineEdit>(dialog, "EditScale").text(), "30");
      EXPECT_TRUE(Child<QRadioButton>(dialog, "rbSizeScale").isChecked());
      ChangeEverything(dialog);
      Child<QPushButton>(dialog, "BtnOK").click();
    });
    EXPECT_FALSE(CompressDialog::Run(ini, c.resize_only, nullptr).isEmpty());
    // The fallback "?" equals none of the expected values, so a missing key fails the comparison.
    const auto key = [&ini](const char* name) {
      return ini.ReadString(kCompressSection, name, "?");
    };
    // These four keys are written by both forms, so their expected values do not depend on the
    // case.
    EXPECT_EQ(key("SizeType"), "0");
    EXPECT_EQ(key("MaxSide"), "3");
    EXPECT_EQ(key("MaxPx"), "1600");
    EXPECT_EQ(key("Scale"), "80");
    EXPECT_EQ(key("JpgQty"), c.quality) << c.resize_only;
    EXPECT_EQ(key("bLimitSize"), c.limit_on) << c.resize_only;
    EXPECT_EQ(key("LimitSize"), c.limit_kb) << c.resize_only;
    EXPECT_EQ(key("LimitQty"), c.lowest) << c.resize_only;
  }
}

TEST(CompressDialog, CancelLeavesTheSectionAsItWas) {
  IniFile ini = StoredSection();
  // Comparing the whole text also catches a key that Cancel added, not just one it changed.
  const std::string before = ini.ToText();
  test::OnNextModal([](QWidget& dialog) {
    ChangeEverything(dialog);
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  // An empty text is how Run reports a cancelled dialog.
  EXPECT_TRUE(CompressDialog::Run(ini, false, nullptr).isEmpty());
  EXPECT_EQ(ini.ToText(), before);
}

TEST(CompressDialog, WidthAndHeightOpenAt1024By768EveryTime) {
  IniFile ini;
  test::OnNextModal([](QWidget& dialog) {
    Child<QRadioButton>(dialog, "rbSizeCustom").click();
    Child<QSpinBox>(dialog, "EditWidth").setValue(500);
    Child<QSpinBox>(dialog, "EditHeight").setValue(400);
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  EXPECT_EQ(CompressDialog::Run(ini, false, nullptr).toStdString(),
            "500*400$#,t=1,Size=2,px=500/400,SaveQty=85");
  // A handler serves one dialog, so the second Run needs its own. Run uses the same section: the
  // custom choice is remembered from the first OK, but 500 and 400 are not.
  test::OnNextModal([](QWidget& dialog) {
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbSizeCustom").isChecked());
    EXPECT_EQ(Child<QSpinBox>(dialog, "EditWidth").value(), 1024);
    EXPECT_EQ(Child<QSpinBox>(dialog, "EditHeight").value(), 768);
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  // The checks are in the handler; the result is just the empty text of a cancelled dialog.
  CompressDialog::Run(ini, false, nullptr);
}

TEST(CompressDialog, AnUnknownSizeTypeOrSideOpensOnTheLongSide) {
  IniFile ini;
  // Valid size types are 0 to 2 and sides 0 to 3, so both values lie outside their range.
  ini.WriteInteger(kCompressSection, "SizeType", 7);
  ini.WriteInteger(kCompressSection, "MaxSide", 9);
  test::OnNextModal([](QWidget& dialog) {
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbSizeSide").isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, "cbMaxSide").currentIndex(), 0);
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  // OK must also return the fallback and not the stored numbers: Size=0 and side 0, with 800 as
  // the default length.
  EXPECT_EQ(CompressDialog::Run(ini, true, nullptr).toStdString(), "长边800$#,t=1,Size=0,px=800/0");
}

}  // namespace
}  // namespace zelu::gui
