/*
 * Drives ActionList the way the scheme window's buttons would and compares the order, ticks,
 * selection and changed mark after each press. The rules under test: a resize (code 1) goes to the
 * top, convert (2) and size limit (7) form a tail at the end with at most one of them ticked, and
 * other actions go between. Several tests load the list's own actions back into it, which clears
 * the changed mark, so that the next step alone accounts for it.
 */
#include "engine/schemes/action_list.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

// The part before "$#," becomes the caption's bracket and the part after it the command: with the
// name "缩放" this one gives "缩放 (长边800)" and "t=1,Size=0,px=800/0". A text without the mark, such
// as "t=31", leaves the bare name as caption.
constexpr char kResize[] = "长边800$#,t=1,Size=0,px=800/0";
constexpr char kConvertPng[] = "PNG$#,t=2,Type=3";
constexpr char kConvertJpeg[] = "JPEG$#,t=2,Type=1";
constexpr char kSizeLimit[] = "200KB$#,t=7,LimitSize=200,LimitQty=70";
constexpr char kRotate[] = "左旋90°$#,t=3,Type=0,UnLoss=0";

// Each entry as "caption[+-]" with + for ticked.
std::vector<std::string> Shown(const ActionList& list) {
  std::vector<std::string> shown;
  for (const SchemeAction& action : list.actions())
    shown.push_back(action.caption + (action.ticked ? "+" : "-"));
  return shown;
}

// Adds like a button: refused actions are not added.
void Press(ActionList& list, const char* name, int code, const std::string& text) {
  if (!list.RefusalToAdd(code)) list.Add(name, code, text);
}

// The convert is added first, yet the resize lands above it; the size limit then joins at the end
// and takes the tick from the convert.
TEST(ActionList, ConvertResizeSizeLimitKeepsTheTailLastWithOneTicked) {
  ActionList list;
  Press(list, "转换格式", 2, kConvertPng);
  Press(list, "缩放", 1, kResize);
  Press(list, "限制JPEG文件大小", 7, kSizeLimit);
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"缩放 (长边800)+", "转换格式 (PNG)-",
                                                   "限制JPEG文件大小 (200KB)+"}));
  EXPECT_EQ(list.actions()[0].code, "1");
  EXPECT_EQ(list.actions()[0].command, "t=1,Size=0,px=800/0");
  // Only the size limit of the tail runs: the result is a JPEG.
  EXPECT_EQ(list.TickedCommands(), "t=1,Size=0,px=800/0\r\nt=7,LimitSize=200,LimitQty=70");
}

TEST(ActionList, RefusesASecondConvertOrSizeLimit) {
  ActionList list;
  list.Add("转换格式", 2, kConvertPng);
  list.Add("限制JPEG文件大小", 7, kSizeLimit);
  // The message calls the limit “JPG限制大小”, unlike the action's own name, and is compared character
  // by character.
  EXPECT_EQ(list.RefusalToAdd(2), "一个组合方案中只能加入一个“转换格式”动作！");
  EXPECT_EQ(list.RefusalToAdd(7), "一个组合方案中只能加入一个“JPG限制大小”动作！");
  EXPECT_EQ(list.RefusalToAdd(3), std::nullopt);
  // A size limit does not block a convert: each of the two kinds is refused only for a second one
  // of itself.
  ActionList only_limit;
  only_limit.Add("限制JPEG文件大小", 7, kSizeLimit);
  EXPECT_EQ(only_limit.RefusalToAdd(2), std::nullopt);
}

TEST(ActionList, NewActionsGoBeforeTheTailAndResizesToTheTop) {
  ActionList list;
  list.Add("缩放", 1, kResize);
  list.Add("转换格式", 2, kConvertJpeg);
  list.Add("限制JPEG文件大小", 7, kSizeLimit);
  list.Add("旋转", 3, kRotate);
  EXPECT_EQ(list.selected(), 1);  // moved, so selected
  // Goes in at index 2, below the rotation and above the two tail entries.
  list.Add("自动锐化", 31, "t=31");
  list.Add("缩放", 1, "宽度640$#,t=1,Size=0,px=640/2");  // a resize under a top resize
  EXPECT_EQ(Shown(list), (std::vector<std::string>{
                             "缩放 (长边800)+", "缩放 (宽度640)+", "旋转 (左旋90°)+", "自动锐化+",
                             "转换格式 (JPEG)-", "限制JPEG文件大小 (200KB)+"}));
  // The selection follows the entry added last, here the second resize.
  EXPECT_EQ(list.selected(), 1);
  EXPECT_TRUE(list.changed());
}

TEST(ActionList, MovesKeepTheTopSlotAndTheTail) {
  ActionList list;
  list.Load({{true, "缩放 (长边800)", "1", "t=1,Size=0,px=800/0"},
             {true, "自动锐化", "31", "t=31"},
             {true, "去噪", "32", "t=32"},
             {false, "转换格式 (PNG)", "2", "t=2,Type=3"},
             {true, "限制JPEG文件大小 (200KB)", "7", "t=7,LimitSize=200,LimitQty=70"}});
  EXPECT_FALSE(list.changed());
  const auto order = [&] {
    std::string codes;
    for (const SchemeAction& action : list.actions()) codes += action.code + " ";
    return codes;
  };
  // The steps build on each other: each starts from the order the one before left. The third swaps
  // 31 and 32, and the fourth swaps them back.
  struct Step {
    int select;
    bool up;
    const char* order;
    int selected;
  } steps[] = {
      {1, true, "1 31 32 2 7 ", 1},  // never above the top resize
      {0, true, "1 31 32 2 7 ", 0},  // the first entry stays
      {2, true, "1 32 31 2 7 ", 1},  {1, false, "1 31 32 2 7 ", 2},
      {2, false, "1 31 32 2 7 ", 2},  // never into the tail
      {3, true, "1 31 32 7 2 ", 4},   // a tail entry goes last: the two exchange
      {4, false, "1 31 32 7 2 ", 4},  // the last one stays
      {0, false, "31 1 32 7 2 ", 1},
  };
  for (const Step& step : steps) {
    // Clears the changed mark, so the check below proves that this very press set it, even where
    // the order stays the same.
    list.Load(std::vector<SchemeAction>(list.actions()));
    list.Select(step.select);
    if (step.up)
      list.MoveUp();
    else
      list.MoveDown();
    EXPECT_EQ(order(), step.order) << step.select << (step.up ? " up" : " down");
    EXPECT_EQ(list.selected(), step.selected);
    EXPECT_TRUE(list.changed());  // every press with a selection marks the list
  }
  list.Load(std::vector<SchemeAction>(list.actions()));
  // With nothing selected a move does nothing and leaves the mark clear.
  list.Select(-1);
  list.MoveUp();
  EXPECT_FALSE(list.changed());
}

TEST(ActionList, TickingOneTailEntryUnticksTheOther) {
  ActionList list;
  list.Add("缩放", 1, kResize);
  list.Add("转换格式", 2, kConvertPng);
  list.Add("限制JPEG文件大小", 7, kSizeLimit);
  // The adds marked the list as changed; loading resets that. The size limit, added last, is the
  // ticked tail entry here.
  list.Load(std::vector<SchemeAction>(list.actions()));
  EXPECT_FALSE(list.SetTicked(2, true));  // no change
  EXPECT_FALSE(list.changed());
  EXPECT_TRUE(list.SetTicked(1, true));
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"缩放 (长边800)+", "转换格式 (PNG)+",
                                                   "限制JPEG文件大小 (200KB)-"}));
  EXPECT_TRUE(list.changed());
  EXPECT_TRUE(list.SetTicked(0, false));
  // The resize is still listed but unticked, so its command is left out.
  EXPECT_EQ(list.TickedCommands(), "t=2,Type=3");
  // Unticking one tail entry does not tick the other again, so now nothing is ticked.
  EXPECT_TRUE(list.SetTicked(1, false));
  EXPECT_FALSE(list.HasTicked());
  EXPECT_EQ(list.TickedCommands(), "");
}

TEST(ActionList, DeleteClearCancelAndAutoCrop) {
  ActionList list;
  EXPECT_FALSE(list.Add("旋转", 3, ""));  // a cancelled dialog adds nothing
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.changed());
  list.Add("自动锐化", 31, "t=31");
  list.Add("限制JPEG文件大小", 7, kSizeLimit);
  // The ratio is split at the colon into w=16 and h=9, and the entry goes above the size limit, to
  // index 1.
  list.AddAutoCrop("16:9");
  EXPECT_EQ(list.actions()[1].caption, "自动裁剪");
  EXPECT_EQ(list.actions()[1].code, "8");
  EXPECT_EQ(list.actions()[1].command, "t=8,w=16,h=9");
  EXPECT_TRUE(list.actions()[1].ticked);
  EXPECT_EQ(list.selected(), 1);

  // Deleting selects the entry before the deleted one: from index 2 the selection goes to 1.
  list.Select(2);
  list.DeleteSelected();
  EXPECT_EQ(list.size(), 2);
  EXPECT_EQ(list.selected(), 1);
  list.Select(0);
  list.DeleteSelected();
  EXPECT_EQ(list.selected(), 0);  // the first when there is none before
  EXPECT_EQ(list.actions()[0].code, "8");
  // This removes the last entry, and an empty list has selection -1.
  list.DeleteSelected();
  EXPECT_EQ(list.selected(), -1);
  list.Add("自动锐化", 31, "t=31");
  // A list just loaded counts as unchanged, so replacing it needs no question although it has an
  // entry.
  list.Load(std::vector<SchemeAction>(list.actions()));
  EXPECT_FALSE(list.NeedsConfirmationToReplace());
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.changed());
  EXPECT_FALSE(list.NeedsConfirmationToReplace());  // nothing to lose
}

}  // namespace
}  // namespace zelu
