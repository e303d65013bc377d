// The rotate dialog in both forms: the scheme texts it returns, the hidden lossless box of the
// reduced form and what it writes to section BatRotate.
#include "gui/operations/rotate/rotate_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "dialog_testing.h"

namespace zelu::gui {
namespace {

using test::Child;

// Settings that differ from the defaults in the form alone, for the tests that build the dialog
// directly instead of going through Run.
RotateSettings Opened(bool reduced_form) {
  RotateSettings settings;
  settings.reduced_form = reduced_form;
  return settings;
}

TEST(RotateDialog, RunReturnsTheSchemeTextOfTheChosenTurn) {
  // The number in a radio button's name is the Type in the text, so rbRotate2 gives Type=2. UnLoss
  // is 1 in the untouched full form and 0 in the reduced one, where the box is hidden.
  const struct {
    const char* what;
    bool reduced_form;
    std::function<void(QWidget&)> edit;
    const char* expected;
  } cases[] = {
      {"full default", false, [](QWidget&) {}, "左旋90°$#,t=3,Type=0,UnLoss=1"},
      {"reduced default", true, [](QWidget&) {}, "左旋90°$#,t=3,Type=0,UnLoss=0"},
      {"180", false, [](QWidget& d) { Child<QRadioButton>(d, "rbRotate1").click(); },
       "180°$#,t=3,Type=1,UnLoss=1"},
      {"right, not lossless", false,
       [](QWidget& d) {
         Child<QRadioButton>(d, "rbRotate2").click();
         // A click toggles the box, and it starts ticked in the full form, so one click gives
         // UnLoss=0.
         Child<QCheckBox>(d, "cbLossLess").click();
       },
       "右旋90°$#,t=3,Type=2,UnLoss=0"},
      {"mirror, reduced", true, [](QWidget& d) { Child<QRadioButton>(d, "rbRotate3").click(); },
       "左右翻转$#,t=3,Type=3,UnLoss=0"},
      {"flip", false, [](QWidget& d) { Child<QRadioButton>(d, "rbRotate4").click(); },
       "上下翻转$#,t=3,Type=4,UnLoss=1"},
  };
  for (const auto& c : cases) {
    // A new IniFile for each case, because OK stores the chosen turn and the next dialog would
    // otherwise open on it.
    IniFile ini;
    // Set up before Run, which returns only once the dialog has closed; the callback makes the
    // edit and then presses OK to end it. Holding c by reference works because the callback runs
    // within this pass of the loop.
    test::OnNextModal([&c](QWidget& dialog) {
      c.edit(dialog);
      Child<QPushButton>(dialog, "BtnOK").click();
    });
    EXPECT_EQ(RotateDialog::Run(ini, c.reduced_form, nullptr).toStdString(), c.expected)
        << c.what;
  }
}

TEST(RotateDialog, OkWritesBothKeysInBothForms) {
  const struct {
    bool reduced_form;
    const char* lossless;
    const char* expected;
  } cases[] = {{true, "0", "180°$#,t=3,Type=1,UnLoss=0"},
               {false, "1", "180°$#,t=3,Type=1,UnLoss=1"}};
  for (const auto& c : cases) {
    IniFile ini;
    // Both stored values differ from what an empty section gives (turn 0, box ticked in the full
    // form), so the checks in the callback show that the dialog read them.
    ini.WriteInteger(kRotateSection, "Type", 3);
    ini.WriteBool(kRotateSection, "LossLess", false);
    test::OnNextModal([&c](QWidget& dialog) {
      EXPECT_TRUE(Child<QRadioButton>(dialog, "rbRotate3").isChecked());
      auto& lossless = Child<QCheckBox>(dialog, "cbLossLess");
      EXPECT_FALSE(lossless.isChecked());
      // Only the full form lets the user tick it.
      if (!c.reduced_form) lossless.click();
      // Moves the turn from the stored 3 to 1, so the "1" expected below can only come from OK
      // writing the key.
      Child<QRadioButton>(dialog, "rbRotate1").click();
      Child<QPushButton>(dialog, "BtnOK").click();
    });
    EXPECT_EQ(RotateDialog::Run(ini, c.reduced_form, nullptr).toStdString(), c.expected);
    // The fallback "?" matches neither expected value, so a missing key fails the test.
    EXPECT_EQ(ini.ReadString(kRotateSection, "Type", "?"), "1") << c.reduced_form;
    EXPECT_EQ(ini.ReadString(kRotateSection, "LossLess", "?"), c.lossless) << c.reduced_form;
  }
}

TEST(RotateDialog, CancelAndEscapeLeaveTheSection) {
  for (const bool escape : {false, true}) {
    IniFile ini;
    ini.WriteInteger(kRotateSection, "Type", 2);
    // The whole text is compared, so a key added to the section, such as LossLess, would show as
    // well as a changed Type.
    const std::string before = ini.ToText();
    test::OnNextModal([escape](QWidget& dialog) {
      // Changes the turn from 2 to 4 first, so that closing without OK has something to discard.
      Child<QRadioButton>(dialog, "rbRotate4").click();
      if (escape)
        QTest::keyClick(&dialog, Qt::Key_Escape);
      else
        Child<QPushButton>(dialog, "BtnCancel").click();
    });
    // An empty text is how Run reports that the dialog was not accepted.
    EXPECT_TRUE(RotateDialog::Run(ini, false, nullptr).isEmpty()) << escape;
    EXPECT_EQ(ini.ToText(), before) << escape;
  }
}

TEST(RotateDialog, ShowsOnlyItsPageWithTheFiveTurns) {
  RotateDialog dialog(Opened(false));
  // isVisible is true only when the box and its parents are shown, so the dialog has to be shown
  // before the checks below.
  dialog.show();
  EXPECT_EQ(dialog.caption()->text(), " 批量处理 - 旋转 ");
  EXPECT_EQ(dialog.windowTitle(), "批量旋转");
  const auto& pages = Child<QTabWidget>(dialog, "PageControl1");
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.tabText(0), "旋转方式");
  // In order of Type: the position of a caption is the number in its button's name, so "顺时针90度" at
  // index 2 belongs to rbRotate2.
  const char* turns[] = {"逆时针90度", "180度", "顺时针90度", "左右翻转", "上下翻转"};
  for (int type = 0; type < 5; ++type) {
    const std::string name = "rbRotate" + std::to_string(type);
    EXPECT_EQ(Child<QRadioButton>(dialog, name.c_str()).text(), QString::fromUtf8(turns[type]));
  }
  const auto& lossless = Child<QCheckBox>(dialog, "cbLossLess");
  EXPECT_EQ(lossless.text(), "JPEG图片使用无损旋转算法");
  EXPECT_TRUE(lossless.isVisible());
  EXPECT_TRUE(lossless.isChecked());
  test::ExpectNoClippedCaption(dialog);
}

TEST(RotateDialog, TheReducedFormHidesTheBoxAndGrowsTheTurns22Pixels) {
  RotateDialog full(Opened(false));
  RotateDialog reduced(Opened(true));
  full.show();
  reduced.show();
  // isHidden tells that the box itself was hidden, whatever the state of its parents.
  EXPECT_TRUE(Child<QCheckBox>(reduced, "cbLossLess").isHidden());
  // Compared with the full form rather than with a fixed height, so the test depends on the 22
  // pixels gained and not on the group's own size.
  EXPECT_EQ(Child<QGroupBox>(reduced, "rgRotate").height(),
            Child<QGroupBox>(full, "rgRotate").height() + 22);
  test::ExpectNoClippedCaption(reduced);
}

TEST(RotateDialog, AnUnknownStoredTurnOpensOnTheFirst) {
  // The turns run from 0 to 4: -1 lies just below, 5 just above and 40 far outside.
  for (const int stored : {-1, 5, 40}) {
    RotateSettings settings;
    settings.command.type = stored;
    RotateDialog dialog(settings);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbRotate0").isChecked()) << stored;
    // The settings handed back hold 0 too, so the unknown number does not survive a dialog that is
    // opened and left unchanged.
    EXPECT_EQ(dialog.Settings().command.type, 0) << stored;
  }
}

}  // namespace
}  // namespace zelu::gui
