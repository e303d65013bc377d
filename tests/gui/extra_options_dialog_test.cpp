// The combination's extra options dialog: the one page it shows, the white picked on the
// first picture, the scheme texts it returns and the keys of section BatCombine it writes.
#include "gui/operations/schemes/extra_options_dialog.h"
#include "gui/operations/white_balance/white_balance_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>

#include "dialog_testing.h"

namespace zelu::gui {
namespace {

using test::Child;

// Exercises the size limit and white balance pages of ExtraOptionsDialog, both through the static
// Run and as directly built dialogs. Run takes a page number, blocks in a modal loop and returns
// the scheme text of that page alone, so the clicks that answer it are queued beforehand.
// FakePicker replaces the white picker: for Run through the static SetWhiteBalancePicker, which
// stays in force until it is set again, and for a built dialog through the constructor. The
// settings travel through section BatCombine of an in-memory IniFile, where each page owns two
// keys.
constexpr int kSizeLimitPage = 1;
constexpr int kWhiteBalancePage = 3;
// No test creates this file; the path only has to reach the picker unchanged.
const QString kFirstPicture = QStringLiteral("/home/user/图片/first.jpg");

// Answers every pick with answer and remembers the pictures it was asked about.
class FakePicker {
 public:
  explicit FakePicker(QString answer) : answer_(std::move(answer)) {}
  // The returned function holds this, so the FakePicker must stay in place and outlive each dialog
  // or static slot that can still call it.
  WhiteBalancePicker Pick() {
    return [this](const QString& picture, QWidget*) {
      asked_ << picture;
      return answer_;
    };
  }
  // Holds one entry for each pick, repeats included, so comparing it with a one-element list also
  // checks how often the picker ran.
  const QStringList& asked() const { return asked_; }

 private:
  QString answer_;
  QStringList asked_;
};

// Everything but the page keeps the struct's defaults, which the colour panel test relies on for
// its starting colour.
ExtraOptionsSettings OnPage(ExtraOptionsPage page) {
  ExtraOptionsSettings settings;
  settings.page = page;
  return settings;
}

void ClickOk(QWidget& dialog) { Child<QPushButton>(dialog, "BtnOK").click(); }

TEST(ExtraOptionsDialog, RunReturnsTheShownPagesSchemeText) {
  FakePicker picker("$00102030");
  ExtraOptionsDialog::SetWhiteBalancePicker(picker.Pick());
  const struct {
    const char* what;
    int page;
    std::function<void(QWidget&)> edit;
    const char* expected;
  } cases[] = {
      {"size limit default", kSizeLimitPage, [](QWidget&) {},
       "100KB$#,t=7,LimitSize=100,LimitQty=70"},
      {"size limit 200", kSizeLimitPage,
       [](QWidget& d) { Child<QSpinBox>(d, "SpinLimitSize").setValue(200); },
       "200KB$#,t=7,LimitSize=200,LimitQty=70"},
      {"size limit 50 at 40", kSizeLimitPage,
       [](QWidget& d) {
         Child<QSpinBox>(d, "SpinLimitSize").setValue(50);
         Child<QSpinBox>(d, "SpinLimitQty").setValue(40);
       },
       "50KB$#,t=7,LimitSize=50,LimitQty=40"},
      {"auto white", kWhiteBalancePage, [](QWidget&) {}, "自动白平衡$#,t=56,WB=0,Clr=$001E8CB4"},
      {"auto white++", kWhiteBalancePage,
       [](QWidget& d) { Child<QRadioButton>(d, "rbWB1").click(); },
       "自动白平衡++$#,t=56,WB=1,Clr=$001E8CB4"},
      {"the default white", kWhiteBalancePage,
       [](QWidget& d) { Child<QRadioButton>(d, "rbWB2").click(); },
       "指定白平衡$#,t=56,WB=2,Clr=$001E8CB4"},
      {"a picked white", kWhiteBalancePage,
       [](QWidget& d) {
         // The mode has to be chosen first: the panel is disabled for the two automatic modes, and
         // click() on a disabled button does nothing, so the picker would not be asked.
         Child<QRadioButton>(d, "rbWB2").click();
         Child<QPushButton>(d, "PanelWBColor").click();
       },
       "指定白平衡$#,t=56,WB=2,Clr=$00102030"},
  };
  for (const auto& c : cases) {
    // An empty section makes the dialog start from its defaults: 100 KB, quality 70, mode 0 and
    // $001E8CB4.
    IniFile ini;
    test::OnNextModal([&c](QWidget& dialog) {
      c.edit(dialog);
      ClickOk(dialog);
    });
    EXPECT_EQ(ExtraOptionsDialog::Run(ini, c.page, kFirstPicture, "T", nullptr).toStdString(),
              c.expected)
        << c.what;
  }
  // Only the last case clicks the panel, so a single entry for the whole loop also shows that
  // opening the page or changing the mode asks for no pick.
  EXPECT_EQ(picker.asked(), QStringList{kFirstPicture});
  // The static slot outlives this test while picker does not, so the real function goes back in
  // before picker is destroyed.
  ExtraOptionsDialog::SetWhiteBalancePicker(PickWhiteBalance);
}

// Both pages' keys stored, none of them the defaults.
IniFile StoredSection() {
  // The colour's key is WBClr in the section but Clr in the scheme text. Returning by value gives
  // each caller a fresh section to change.
  IniFile ini;
  ini.WriteInteger(kCombineSection, "LimitSize", 300);
  ini.WriteInteger(kCombineSection, "LimitQty", 50);
  ini.WriteInteger(kCombineSection, "WB", 1);
  ini.WriteString(kCombineSection, "WBClr", "$00403020");
  return ini;
}

TEST(ExtraOptionsDialog, OkWritesOnlyTheShownPagesKeys) {
  const struct {
    int page;
    std::function<void(QWidget&)> edit;
    const char* expected;
    const char* limit_size;
    const char* limit_quality;
    const char* mode;
  } cases[] = {
      {kSizeLimitPage,
       [](QWidget& d) {
         // Checked before the edit, so these show that the stored values reached the controls.
         EXPECT_EQ(Child<QSpinBox>(d, "SpinLimitSize").value(), 300);
         EXPECT_EQ(Child<QSpinBox>(d, "SpinLimitQty").value(), 50);
         Child<QSpinBox>(d, "SpinLimitSize").setValue(400);
       },
       "400KB$#,t=7,LimitSize=400,LimitQty=50", "400", "50", "1"},
      {kWhiteBalancePage,
       [](QWidget& d) {
         EXPECT_TRUE(Child<QRadioButton>(d, "rbWB1").isChecked());
         Child<QRadioButton>(d, "rbWB2").click();
       },
       "指定白平衡$#,t=56,WB=2,Clr=$00403020", "300", "50", "2"},
  };
  for (const auto& c : cases) {
    IniFile ini = StoredSection();
    test::OnNextModal([&c](QWidget& dialog) {
      c.edit(dialog);
      ClickOk(dialog);
    });
    EXPECT_EQ(ExtraOptionsDialog::Run(ini, c.page, kFirstPicture, "T", nullptr).toStdString(),
              c.expected);
    // A missing key reads as "?", so OK also fails the test if it drops the other page's keys. For
    // the size page, LimitSize goes from 300 to 400 while WB must stay 1; for the white page, WB
    // goes from 1 to 2 while LimitSize must stay 300.
    const auto key = [&ini](const char* name) {
      return ini.ReadString(kCombineSection, name, "?");
    };
    EXPECT_EQ(key("LimitSize"), c.limit_size) << c.page;
    EXPECT_EQ(key("LimitQty"), c.limit_quality) << c.page;
    EXPECT_EQ(key("WB"), c.mode) << c.page;
    // The same in both cases: one does not show the colour, the other changes the mode without a
    // pick, so the stored colour is kept.
    EXPECT_EQ(key("WBClr"), "$00403020") << c.page;
  }
}

TEST(ExtraOptionsDialog, CancelLeavesTheSectionAndAnotherPageOpensNothing) {
  for (const int page : {kSizeLimitPage, kWhiteBalancePage}) {
    IniFile ini = StoredSection();
    // Comparing the whole text catches added or removed keys as well as changed values.
    const std::string before = ini.ToText();
    test::ClickOnNextModal("BtnCancel");
    EXPECT_TRUE(ExtraOptionsDialog::Run(ini, page, kFirstPicture, "T", nullptr).isEmpty());
    EXPECT_EQ(ini.ToText(), before) << page;
  }
  // No dialog comes up for these: the call returns at once.
  IniFile ini;
  // Nothing is queued to answer a dialog here, so if one did open, the test would hang in its
  // modal loop instead of failing an expectation.
  for (const int page : {0, 2, 4})
    EXPECT_TRUE(ExtraOptionsDialog::Run(ini, page, kFirstPicture, "T", nullptr).isEmpty());
  EXPECT_EQ(ini.ToText(), "");
}

TEST(ExtraOptionsDialog, ShowsOnlyTheRequestedPageUnderItsTitle) {
  const struct {
    ExtraOptionsPage page;
    const char* title;
    const char* tab;
    const char* hidden_tab;
  } cases[] = {{ExtraOptionsPage::kSizeLimit, "JPEG限制大小", "限制大小", "白平衡"},
               {ExtraOptionsPage::kWhiteBalance, "白平衡", "白平衡", "限制大小"}};
  for (const auto& c : cases) {
    // The picker is left empty, which is enough as long as the test does not click the colour
    // panel.
    ExtraOptionsDialog dialog(OnPage(c.page), kFirstPicture, QString::fromUtf8(c.title), {});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(dialog.caption()->text(), QString(" 批量处理 - %1 ").arg(c.title));
    const auto& pages = Child<QTabWidget>(dialog, "PageControl1");
    EXPECT_EQ(pages.tabText(pages.currentIndex()), QString::fromUtf8(c.tab));
    for (int tab = 0; tab < pages.count(); ++tab)
      EXPECT_EQ(pages.isTabVisible(tab), tab == pages.currentIndex()) << c.title;
    // The other page must still exist as a hidden tab. Without this search, a dialog that had only
    // the requested tab would pass the loop above.
    bool hidden_found = false;
    for (int tab = 0; tab < pages.count(); ++tab)
      hidden_found |= pages.tabText(tab) == QString::fromUtf8(c.hidden_tab);
    EXPECT_TRUE(hidden_found) << c.title;
    test::ExpectNoClippedCaption(dialog);
  }
}

TEST(ExtraOptionsDialog, TheSizePageHasTheLimitGroupsTextsAndBoxes) {
  ExtraOptionsDialog dialog(OnPage(ExtraOptionsPage::kSizeLimit), kFirstPicture, "T", {});
  QStringList texts;
  // findChildren searches recursively, so labels nested deeper in the group count too, and the
  // dialog need not be shown for it.
  for (const QLabel* label : Child<QGroupBox>(dialog, "GroupLimit").findChildren<QLabel*>())
    texts << label->text();
  for (const char* text : {"不超过", "KB，超过自动", "降低保存质量(不低于                )",
                           "降质量仍超过限制将减小分辨率"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
  // These ranges also bound the other tests, because a spin box clamps setValue to its minimum and
  // maximum. The step of 5 affects only stepping: 42 remains a valid quality.
  const struct {
    const char* name;
    int minimum, maximum, step;
  } boxes[] = {{"SpinLimitSize", 1, 10240, 1}, {"SpinLimitQty", 0, 100, 5}};
  for (const auto& b : boxes) {
    const auto& box = Child<QSpinBox>(dialog, b.name);
    EXPECT_EQ(box.minimum(), b.minimum) << b.name;
    EXPECT_EQ(box.maximum(), b.maximum) << b.name;
    EXPECT_EQ(box.singleStep(), b.step) << b.name;
  }
}

TEST(ExtraOptionsDialog, TheColourPanelTakesPartOnlyForTheChosenWhite) {
  ExtraOptionsSettings settings = OnPage(ExtraOptionsPage::kWhiteBalance);
  settings.white_balance.mode = 7;  // read as the first mode
  FakePicker picker("");
  ExtraOptionsDialog dialog(settings, kFirstPicture, "白平衡", picker.Pick());
  // The position in this array is the mode number and also the digit at the end of the radio
  // button's name.
  const char* modes[] = {"自动白平衡", "自动白平衡++", "指定白平衡"};
  for (int mode = 0; mode < 3; ++mode) {
    const std::string name = "rbWB" + std::to_string(mode);
    EXPECT_EQ(Child<QRadioButton>(dialog, name.c_str()).text(), QString::fromUtf8(modes[mode]));
  }
  EXPECT_TRUE(Child<QRadioButton>(dialog, "rbWB0").isChecked());
  auto& panel = Child<QPushButton>(dialog, "PanelWBColor");
  EXPECT_EQ(panel.text(), "选取");
  // $001E8CB4 is laid out 00BBGGRR.
  EXPECT_EQ(panel.palette().color(QPalette::Button), QColor(180, 140, 30));
  // The order crosses from an automatic mode to the chosen white and back twice, so enabling and
  // disabling are both seen for each automatic mode. It ends on rbWB0 with the panel disabled,
  // which is why rbWB2 is clicked again before the pick.
  const struct {
    const char* radio;
    bool enabled;
  } steps[] = {{"rbWB2", true}, {"rbWB1", false}, {"rbWB2", true}, {"rbWB0", false}};
  for (const auto& s : steps) {
    Child<QRadioButton>(dialog, s.radio).click();
    EXPECT_EQ(panel.isEnabled(), s.enabled) << s.radio;
  }
  // An empty answer keeps the colour.
  Child<QRadioButton>(dialog, "rbWB2").click();
  panel.click();
  // Proves that the click reached the picker, so the unchanged colour below comes from the empty
  // answer and not from an ignored click.
  EXPECT_EQ(picker.asked(), QStringList{kFirstPicture});
  EXPECT_EQ(dialog.Settings().white_balance.colour, kDefaultWhiteColour);
  EXPECT_EQ(panel.palette().color(QPalette::Button), QColor(180, 140, 30));
}

}  // namespace
}  // namespace zelu::gui
