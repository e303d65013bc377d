// The combination dialog driven through its buttons, check boxes and scheme list: where
// added actions go, the tail's single ticked action, moving and deleting, the ratio menu,
// choosing and saving schemes, and what OK returns and keeps.
#include "gui/operations/schemes/combine_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "action_icons.h"
#include "dialog_testing.h"
#include "recording_boxes.h"
#include "test_support.h"

namespace zelu::gui {
namespace {

using test::Child;

// Dialogs that give fixed scheme texts; a code without a text is a cancelled dialog.
class FakeDialogs : public ActionDialogs {
 public:
  // A code listed in missing counts as an action without a dialog, which leaves its button
  // disabled.
  bool Has(int code) const override { return !missing.contains(code); }
  QString Open(int code, QWidget*) override {
    // Recorded before the lookup, so a cancelled dialog is logged as well, and a code absent from
    // the log proves that its dialog was never asked for.
    opened.push_back(code);
    const auto text = texts.find(code);
    return text == texts.end() ? QString() : text->second;
  }

  // The part before "$#," becomes the caption in brackets and the rest the command: code 1 gives
  // the entry "缩放 (长边800)" and the command "t=1,Size=0,px=800/0".
  std::map<int, QString> texts = {{1, "长边800$#,t=1,Size=0,px=800/0"},
                                  {2, "PNG$#,t=2,Type=3"},
                                  {3, "90°$#,t=3,Type=0"},
                                  {7, "200KB$#,t=7,LimitSize=200,LimitQty=70"}};
  // Set it before Open() when a test needs disabled buttons; while it is empty, Has() is true for
  // any code.
  std::set<int> missing;
  // Codes passed to Open(), in call order.
  std::vector<int> opened;
};

// An entry of the action list as shown.
using Shown = std::pair<QString, bool>;  // caption, ticked

// The entry that FakeDialogs' text for code 1 produces.
const Shown kResize{"缩放 (长边800)", true};

// Drives one dialog at a time over a scratch folder. dialog_ is declared last so that it is
// destroyed first, while the folder, the recorded boxes and the fake dialogs it was built with
// still exist.
class CombineDialogTest : public ::testing::Test {
 protected:
  std::string Folder() const { return dir_.path().string(); }

  // Opening again builds a new dialog over the same folder, so it picks up files written in
  // between. The previous dialog is destroyed, and references to its widgets die with it.
  CombineDialog& Open() {
    dialog_ = std::make_unique<CombineDialog>(Folder(), dialogs_);
    dialog_->show();
    return *dialog_;
  }

  // Goes through click(), which does nothing on a disabled button.
  void Press(const char* name) { Child<QPushButton>(*dialog_, name).click(); }

  // Presses the buttons of the codes in turn.
  void Add(std::initializer_list<int> codes) {
    // The button names carry the action code: 31 presses "BtnAct31". The temporary string lives
    // until Press returns.
    for (int code : codes) Press(("BtnAct" + std::to_string(code)).c_str());
  }

  QTreeWidget& Actions() { return Child<QTreeWidget>(*dialog_, "lvActions"); }

  // Reads the list back from the widget, so the tests compare what the user would see, row by row
  // from the top.
  std::vector<Shown> ShownActions() {
    std::vector<Shown> shown;
    for (int i = 0; i < Actions().topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = Actions().topLevelItem(i);
      shown.emplace_back(item->text(0), item->checkState(0) == Qt::Checked);
    }
    return shown;
  }

  void Select(int index) { Actions().setCurrentItem(Actions().topLevelItem(index)); }
  // Gives -1 when no entry is current, as after "BtnDeleteAll".
  int Selected() { return Actions().indexOfTopLevelItem(Actions().currentItem()); }
  void Tick(int index, bool ticked) {
    // Changing the state on the item makes the tree widget signal it, which is how the dialog gets
    // to untick the other tail action.
    Actions().topLevelItem(index)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  }

  QListWidget& Schemes() { return Child<QListWidget>(*dialog_, "lbSchemes"); }
  QStringList SchemeEntries() {
    QStringList entries;
    for (int i = 0; i < Schemes().count(); ++i) entries << Schemes().item(i)->text();
    return entries;
  }
  void ChooseScheme(const QString& entry) {
    // The match is exact and must be unique, so this also catches a scheme listed twice.
    const QList<QListWidgetItem*> found = Schemes().findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    // A real mouse click on the entry's rectangle, so the dialog reacts as it does to a user and
    // not to a selection set in code.
    QTest::mouseClick(Schemes().viewport(), Qt::LeftButton, {},
                      Schemes().visualItemRect(found.front()).center());
  }

  zelu::test::ScratchFolder dir_;
  test::RecordingBoxes boxes_;
  FakeDialogs dialogs_;
  std::unique_ptr<CombineDialog> dialog_;
};

TEST_F(CombineDialogTest, ShowsThreePagesOfActionButtons) {
  // Codes 4 and 5 lose their dialogs before the window is built, and the last loop expects exactly
  // those buttons among its samples to be disabled.
  dialogs_.missing = {4, 5};
  CombineDialog& dialog = Open();
  EXPECT_EQ(dialog.windowTitle(), "批量组合处理");
  EXPECT_EQ(dialog.caption()->text(), " 批量组合处理 ");
  EXPECT_EQ(Actions().headerItem()->text(0), "动作名称");
  auto& pages = Child<QTabWidget>(dialog, "PageButtons");
  EXPECT_EQ(pages.currentIndex(), 0);
  const struct {
    const char* title;
    QStringList buttons;
    QStringList captions;
  } expected[] = {
      {"常用",
       {"BtnAct1", "BtnAct2", "BtnAct3", "BtnAct4", "BtnAct5", "BtnAct7", "BtnAct8", "BtnAct31",
        "BtnAct51"},
       {"缩放", "转换格式", "旋转", "添加文字", "添加水印", "JPG限制大小", "自动裁剪", "自动锐化",
        "自动补光"}},
      {"数码后期",
       {"BtnAct32", "BtnAct33", "BtnAct34", "BtnAct35", "BtnAct36", "BtnAct37", "BtnAct38"},
       {"去噪", "去雾", "曝光修复", "过曝修复", "经典怀旧", "黑白照片", "底片"}},
      {"色彩",
       {"BtnAct52", "BtnAct53", "BtnAct54", "BtnAct55", "BtnAct56", "BtnAct57"},
       {"加亮", "变暗", "自动色阶", "均衡化", "白平衡", "自动对比度"}},
  };
  // The loop below indexes both the pages and the expected table, so a wrong count has to stop the
  // test here.
  ASSERT_EQ(pages.count(), 3);
  std::vector<QImage> pictures;
  for (int page = 0; page < 3; ++page) {
    EXPECT_EQ(pages.tabText(page), expected[page].title);
    QStringList names, captions;
    // Children come in creation order, so the comparison fixes the order of the buttons as well as
    // their names.
    for (const QPushButton* button : pages.widget(page)->findChildren<QPushButton*>()) {
      names << button->objectName();
      captions << button->text();
      test::ExpectActionIcon(button->icon(), button->objectName().toStdString());
      // Pictures from all three pages go into one list, so the pairwise check afterwards also
      // catches an icon shared between pages.
      pictures.push_back(button->icon().pixmap(32).toImage());
    }
    EXPECT_EQ(names, expected[page].buttons) << expected[page].title;
    EXPECT_EQ(captions, expected[page].captions) << expected[page].title;
    // The page is brought to the front first, so that the clipping check runs with its buttons
    // showing.
    pages.setCurrentIndex(page);
    test::ExpectNoClippedCaption(dialog);
  }
  // Each action has a picture of its own.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
  // The button has room for a short caption only; the tooltip holds the longer name, which is also
  // the one used in the action list.
  EXPECT_EQ(Child<QPushButton>(dialog, "BtnAct7").toolTip(), "限制JPEG文件大小");
  // Buttons whose dialog the window lacks wait; bare commands and the ratio menu need none.
  for (const auto& [name, enabled] : {std::pair{"BtnAct1", true}, std::pair{"BtnAct4", false},
                                      std::pair{"BtnAct5", false}, std::pair{"BtnAct8", true},
                                      std::pair{"BtnAct31", true}, std::pair{"BtnAct57", true}})
    EXPECT_EQ(Child<QPushButton>(dialog, name).isEnabled(), enabled) << name;
}

TEST_F(CombineDialogTest, OpensOnTheLastListOrTheDefaultSchemeAndListsTheSchemes) {
  // A directory whose name ends like a scheme file; it must not turn up among the entries.
  std::filesystem::create_directory(dir_.File("folder.qpbat"));
  // A line holds tick, name, code and command, separated by "/" and ended by CRLF. The extension
  // decides the label: .qpbat is listed as "系统" and .qpbatu as "用户".
  zelu::test::WriteBytes(dir_.File("网店.qpbat"), "1/去噪/32/t=32\r\n");
  zelu::test::WriteBytes(dir_.File("mine.qpbatu"), "1/去雾/33/t=33\r\n");
  zelu::test::WriteBytes(dir_.File("缺省方案.qpbat"), "1/自动锐化/31/t=31\r\n0/底片/38/t=38\r\n");
  Open();
  // The default scheme leads the list, ahead of the other system scheme, and the user scheme comes
  // last.
  EXPECT_EQ(SchemeEntries(), (QStringList{"缺省方案/系统", "网店/系统", "mine/用户"}));
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{{"自动锐化", true}, {"底片", false}}));

  // Once this file exists it wins over the default scheme as the opening list, yet it never
  // appears among the schemes to choose from.
  zelu::test::WriteBytes(dir_.File("上次处理方案.qpbath"), "0/加亮/52/t=52\r\n");
  Open();
  EXPECT_EQ(SchemeEntries(), (QStringList{"缺省方案/系统", "网店/系统", "mine/用户"}));
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{{"加亮", false}}));
}

// Convert, resize, size limit: the resize goes first and only the last tail action stays
// ticked; a second convert or size limit is refused before its dialog opens.
TEST_F(CombineDialogTest, TheTailHoldsOneOfEachAndOneTicked) {
  Open();
  // Convert comes first, the resize then goes above it, and the size limit joins at the end and
  // takes the tick away from the convert.
  Add({2, 1, 7});
  const std::vector<Shown> built = {
      kResize, {"转换格式 (PNG)", false}, {"限制JPEG文件大小 (200KB)", true}};
  EXPECT_EQ(ShownActions(), built);
  // Unticked entries are left out, so the convert is missing here. Commands are joined by CRLF,
  // with none after the last.
  EXPECT_EQ(dialog_->Commands(), "t=1,Size=0,px=800/0\r\nt=7,LimitSize=200,LimitQty=70");

  Add({2, 7});
  EXPECT_EQ(boxes_.title_boxes,
            (std::vector<QString>{"一个组合方案中只能加入一个“转换格式”动作！",
                                  "一个组合方案中只能加入一个“JPG限制大小”动作！"}));
  EXPECT_EQ(ShownActions(), built);
  // Still three codes: the refused second convert and size limit did not reach Open().
  EXPECT_EQ(dialogs_.opened, (std::vector<int>{2, 1, 7}));

  // Ticking the convert unticks the size limit, and the other way round.
  Tick(1, true);
  EXPECT_EQ(ShownActions()[1].second, true);
  EXPECT_EQ(ShownActions()[2].second, false);
  EXPECT_EQ(dialog_->Commands(), "t=1,Size=0,px=800/0\r\nt=2,Type=3");
  Tick(2, true);
  EXPECT_EQ(ShownActions(), built);
}

TEST_F(CombineDialogTest, NewActionsGoBetweenTheTopResizeAndTheTail) {
  Open();
  // The rotation is added when both tail actions are present, so it has to be inserted above them
  // at index 0, where the selection follows it.
  Add({2, 7, 3});
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{{"旋转 (90°)", true},
                                                {"转换格式 (PNG)", false},
                                                {"限制JPEG文件大小 (200KB)", true}}));
  EXPECT_EQ(Selected(), 0);

  Press("BtnDeleteAll");
  Add({1, 31});
  // The sharpen at index 1 sits directly under the resize, so "BtnUp" must leave both the order
  // and the selection alone.
  Select(1);
  Press("BtnUp");  // nothing goes above the top resize
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{kResize, {"自动锐化", true}}));
  EXPECT_EQ(Selected(), 1);
  // Unlike the tail actions, a resize may be added twice. The selection ends on index 1, between
  // the first resize and the sharpen.
  Add({1});
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{kResize, kResize, {"自动锐化", true}}));
  EXPECT_EQ(Selected(), 1);

  // A cancelled dialog adds nothing.
  dialogs_.texts.erase(3);
  // Without a text for code 3 the fake returns an empty string, which the dialog takes as
  // cancelled, so the count stays at three.
  Add({3});
  EXPECT_EQ(ShownActions().size(), 3u);
}

TEST_F(CombineDialogTest, MovesStayOutOfTheTailAndTailMovesSwapIt) {
  Open();
  // Gives sharpen, denoise, defog, convert, limit from the top; the convert is unticked because
  // the limit came after it.
  Add({31, 32, 33, 2, 7});
  const Shown sharpen{"自动锐化", true}, denoise{"去噪", true}, defog{"去雾", true},
      convert{"转换格式 (PNG)", false}, limit{"限制JPEG文件大小 (200KB)", true};
  // The steps build on one another: each starts from the list and selection left by the one
  // before, so they cannot be reordered or removed singly. "BtnDown" at index 2 stops because
  // index 3 belongs to the tail. "BtnUp" at index 3 swaps the two tail actions, and the selection
  // ends on 4, where the convert now is.
  const struct {
    const char* button;
    int select;  // -1: keep the selection
    std::vector<Shown> shown;
    int selected;
  } steps[] = {
      {"BtnDown", 0, {denoise, sharpen, defog, convert, limit}, 1},
      {"BtnDown", -1, {denoise, defog, sharpen, convert, limit}, 2},
      {"BtnDown", -1, {denoise, defog, sharpen, convert, limit}, 2},
      {"BtnUp", 0, {denoise, defog, sharpen, convert, limit}, 0},
      {"BtnUp", 3, {denoise, defog, sharpen, limit, convert}, 4},
      {"BtnDown", -1, {denoise, defog, sharpen, limit, convert}, 4},
      {"BtnDelete", 1, {denoise, sharpen, limit, convert}, 0},
      {"BtnDelete", 0, {sharpen, limit, convert}, 0},
      {"BtnDeleteAll", -1, {}, -1},
  };
  for (const auto& step : steps) {
    // A negative index means pressing again with the selection the previous step left, which also
    // checks that the selection moved along with its entry.
    if (step.select >= 0) Select(step.select);
    Press(step.button);
    EXPECT_EQ(ShownActions(), step.shown) << step.button << " " << step.select;
    EXPECT_EQ(Selected(), step.selected) << step.button << " " << step.select;
  }
}

TEST_F(CombineDialogTest, AutoCropDropsTheRatioMenuAndAddsTheChosenRatio) {
  Open();
  Add({2});
  // No text exists for code 8: this button opens the ratio menu instead of asking ActionDialogs.
  Press("BtnAct8");
  auto& menu = Child<QMenu>(*dialog_, "PopCrop");
  EXPECT_TRUE(menu.isVisible());
  const auto& button = Child<QPushButton>(*dialog_, "BtnAct8");
  // The menu's top left corner must meet the button's bottom left one, compared in screen
  // coordinates.
  EXPECT_EQ(menu.pos(), button.mapToGlobal(QPoint(0, button.height())));
  QStringList items;
  QAction* sixteen_nine = nullptr;
  for (QAction* action : menu.actions()) {
    // The tooltip carries the ratio, which differs from the caption for photo sizes: "1R/1寸照片裁剪"
    // stands for 35:25.
    items << (action->isSeparator() ? "-" : action->text() + "=" + action->toolTip());
    if (action->text() == "16：9 比例裁剪") sixteen_nine = action;
  }
  EXPECT_EQ(items, (QStringList{"3：2 比例裁剪=3:2", "4：3 比例裁剪=4:3", "16：9 比例裁剪=16:9", "-",
                                "1R/1寸照片裁剪=35:25", "2R/2寸照片裁剪=53:35",
                                "3R/5寸照片裁剪=127:89", "4R/6寸照片裁剪=152:102",
                                "5R/7寸照片裁剪=178:127", "6R/8寸照片裁剪=203:152",
                                "8R/10寸照片裁剪=254:203", "-", "2代身份证=26:32",
                                "护照/港澳通行证=33:48", "驾驶执照=22:32",
                                "QQ/MSN/论坛头像=1:1"}));
  // Stops the test before the null pointer would be used.
  ASSERT_NE(sixteen_nine, nullptr);
  // trigger() runs the action without the mouse, so the popup stays open and is closed by hand.
  sixteen_nine->trigger();
  menu.close();
  // The crop goes above the convert, and "16:9" from the menu becomes w=16,h=9 in the command.
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{{"自动裁剪", true}, {"转换格式 (PNG)", true}}));
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(dialog_->Commands(), "t=8,w=16,h=9\r\nt=2,Type=3");
}

TEST_F(CombineDialogTest, ASavedSchemeIsListedAndReloadsExactly) {
  Open();
  // With nothing in the list the warning comes before the name is asked for, hence the empty
  // questions.
  Press("BtnSaveScheme");
  EXPECT_EQ(boxes_.title_boxes, std::vector<QString>{"还没有设置批量处理动作！"});
  EXPECT_TRUE(boxes_.questions.empty());

  Add({1, 31, 2, 7});
  // Unticking the sharpen gives the file unticked entries outside the tail too, so reloading has
  // both states to restore.
  Tick(1, false);
  const std::vector<Shown> saved = ShownActions();
  // The spaces around the name must be trimmed, as the file name below shows.
  boxes_.texts = {"  周末  "};
  Press("BtnSaveScheme");
  EXPECT_EQ(boxes_.questions, std::vector<QString>{"保存方案: 请输入批量处理的方案名称："});
  // A scheme keeps unticked entries with a leading 0, unlike Commands(), which drops them.
  EXPECT_EQ(zelu::test::ReadBytes(dir_.File("周末.qpbatu")),
            "1/缩放 (长边800)/1/t=1,Size=0,px=800/0\r\n"
            "0/自动锐化/31/t=31\r\n"
            "0/转换格式 (PNG)/2/t=2,Type=3\r\n"
            "1/限制JPEG文件大小 (200KB)/7/t=7,LimitSize=200,LimitQty=70\r\n");
  EXPECT_EQ(SchemeEntries(), QStringList{"周末/用户"});

  // The same name again: declining the overwrite keeps the file; the entry stays single.
  const std::string first = zelu::test::ReadBytes(dir_.File("周末.qpbatu"));
  // The list now differs from the file, so identical bytes afterwards prove that declining wrote
  // nothing.
  Add({32});
  boxes_.questions.clear();
  boxes_.texts = {"周末"};
  boxes_.yes = false;
  Press("BtnSaveScheme");
  // The last question, because the prompt for the name comes before it.
  EXPECT_EQ(boxes_.questions.back(), "该方案已存在，请确定是否覆盖？");
  EXPECT_EQ(zelu::test::ReadBytes(dir_.File("周末.qpbatu")), first);
  EXPECT_EQ(SchemeEntries(), QStringList{"周末/用户"});

  // An empty name cancels, and a name with "/" would leave the folder.
  boxes_.texts = {"   ", "../外面"};
  Press("BtnSaveScheme");
  Press("BtnSaveScheme");
  EXPECT_EQ(boxes_.title_boxes.back(), "方案名称不能含有“/”！");
  // Looks in the parent folder, where "../外面" would have ended up.
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "外面.qpbatu"));
  EXPECT_EQ(SchemeEntries(), QStringList{"周末/用户"});

  // The list is emptied first, so entries equal to the saved ones can only have come from the
  // file.
  Press("BtnDeleteAll");
  ChooseScheme("周末/用户");
  EXPECT_EQ(ShownActions(), saved);
}

TEST_F(CombineDialogTest, ChoosingASchemeAsksFirstWhenTheListChanged) {
  zelu::test::WriteBytes(dir_.File("缺省方案.qpbat"), "1/自动锐化/31/t=31\r\n");
  zelu::test::WriteBytes(dir_.File("长边.qpbatu"), "1/缩放 (长边800)/1/t=1,Size=0,px=800/0\r\n");
  Open();
  // A list just loaded from the default scheme counts as unchanged.
  ChooseScheme("长边/用户");  // unchanged: no question
  EXPECT_TRUE(boxes_.questions.empty());
  EXPECT_EQ(ShownActions(), std::vector<Shown>{kResize});
  // Only the first three "/" separate: the command keeps its own.
  EXPECT_EQ(dialog_->Commands(), "t=1,Size=0,px=800/0");

  // "上移" with a selection marks the list changed even when nothing moves.
  Select(0);
  Press("BtnUp");
  boxes_.yes = false;
  ChooseScheme("缺省方案/系统");
  // Exactly one question in total, so the first choice really asked nothing; answering no keeps
  // the resize.
  EXPECT_EQ(boxes_.questions, std::vector<QString>{"当前动作已更改，是否继续打开选择方案？"});
  EXPECT_EQ(ShownActions(), std::vector<Shown>{kResize});
  boxes_.yes = true;
  ChooseScheme("缺省方案/系统");
  // Declining did not clear the changed mark, so choosing again asks again.
  EXPECT_EQ(boxes_.questions.size(), 2u);
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{{"自动锐化", true}}));
}

TEST_F(CombineDialogTest, OkNeedsATickedActionAndKeepsTheListAsTheLastOne) {
  const std::string last = dir_.File("上次处理方案.qpbath");
  CombineDialog& dialog = Open();
  // OK on an empty list leaves the dialog open; so does a list in which nothing is ticked, tried
  // next.
  Press("BtnOK");
  EXPECT_TRUE(dialog.isVisible());
  Add({31, 32});
  Tick(0, false);
  Tick(1, false);
  Press("BtnOK");
  EXPECT_TRUE(dialog.isVisible());
  // A refused OK must not write the last list either.
  EXPECT_FALSE(std::filesystem::exists(last));

  Tick(0, true);
  Press("BtnOK");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Commands(), "t=31");
  // The file keeps the unticked denoise with a 0, although Commands() returns the sharpen alone.
  EXPECT_EQ(zelu::test::ReadBytes(last), "1/自动锐化/31/t=31\r\n0/去噪/32/t=32\r\n");

  // The next opening starts from it; a cancelled dialog keeps nothing.
  Open();
  EXPECT_EQ(ShownActions(), (std::vector<Shown>{{"自动锐化", true}, {"去噪", false}}));
  Add({33});
  Press("BtnCancel");
  EXPECT_EQ(dialog_->result(), QDialog::Rejected);
  // The defog added before Cancel must not reach the file.
  EXPECT_EQ(zelu::test::ReadBytes(last), "1/自动锐化/31/t=31\r\n0/去噪/32/t=32\r\n");
}

}  // namespace
}  // namespace zelu::gui
