// The rules between the explorer list's ticks and the to-process list, without widgets.
#include "gui/browse/to_process_rules.h"

#include <gtest/gtest.h>

namespace zelu::gui {
namespace {

using Paths = std::vector<std::string>;

// FiveEntries lists pictures of both folders. Entries under kOther have no row in pictures() and
// so no tick, which lets a test tell a change to the shown folder from a change to the whole list.
const std::string kShown = "/p/a";
const std::string kOther = "/p/b";

// The ten pictures "/p/a/0.png" .. "/p/a/9.png" of the shown folder.
Paths ShownPictures() {
  Paths pictures;
  for (int i = 0; i < 10; ++i) pictures.push_back(kShown + "/" + std::to_string(i) + ".png");
  return pictures;
}

std::string Shown(int i) { return kShown + "/" + std::to_string(i) + ".png"; }

// The numbers are positions in pictures(), in ascending order, not positions in to_process(). They
// say nothing about the order of the list, so tests that care about it compare to_process() as
// well.
std::vector<int> TickedIndexes(const ToProcessRules& rules) {
  std::vector<int> ticked;
  for (std::size_t i = 0; i < rules.pictures().size(); ++i)
    if (rules.ticked(i)) ticked.push_back(static_cast<int>(i));
  return ticked;
}

// Five entries across two folders: one of the other folder, four of the shown one.
ToProcessRules FiveEntries() {
  ToProcessRules rules;
  // Add runs before any folder is shown, so the ticks of 0, 2, 4 and 6 have to come from
  // ShowFolder matching its pictures against the list.
  rules.Add({kOther + "/x.png", Shown(0), Shown(2), Shown(4), Shown(6)});
  rules.ShowFolder(kShown, ShownPictures());
  return rules;
}

TEST(ToProcessRules, FolderOfPathIsTheTextBeforeTheLastSlash) {
  EXPECT_EQ(FolderOfPath("/p/a/x.png"), "/p/a");
  // The root keeps its slash. Cutting it off would give the empty text, which is the answer for a
  // name without a folder.
  EXPECT_EQ(FolderOfPath("/x.png"), "/");
  EXPECT_EQ(FolderOfPath("x.png"), "");
}

TEST(ToProcessRules, ShownPicturesAreTickedWhereListed) {
  const ToProcessRules rules = FiveEntries();
  EXPECT_EQ(TickedIndexes(rules), (std::vector<int>{0, 2, 4, 6}));
  EXPECT_EQ(rules.to_process().size(), 5u);
}

TEST(ToProcessRules, UpdatedPicturesKeepTheirTicksAndNewOnesFollowTheList) {
  ToProcessRules rules = FiveEntries();
  rules.SetTicked(1, true);   // ticked, not listed yet
  rules.SetTicked(2, false);  // listed, unticked
  rules.Add({kShown + "/new.png"});
  rules.UpdatePictures({Shown(0), Shown(1), Shown(2), kShown + "/new.png", Shown(4),
                        kShown + "/other.png"});
  // Index 0 is still listed, 1 keeps the tick set by hand and 2 stays unticked although it is
  // listed. At 3, new.png is ticked because it was added, 4 is listed, and other.png at 5 is in
  // neither.
  EXPECT_EQ(TickedIndexes(rules), (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(rules.folder(), kShown);
  // Five entries plus new.png. SetTicked alone does not touch the list, so Shown(2) is still in it
  // and Shown(1) is not; Shown(6) stays listed though it is no longer among the pictures.
  EXPECT_EQ(rules.to_process().size(), 6u);
}

TEST(ToProcessRules, InvertTicksTheOtherSixAndKeepsTheOtherFolder) {
  ToProcessRules rules = FiveEntries();
  rules.ApplySelectionButton(ToProcessRules::kInvert);
  EXPECT_EQ(TickedIndexes(rules), (std::vector<int>{1, 3, 5, 7, 8, 9}));
  // The button changes the list itself, with no call of Synchronise: the four old entries go and
  // the six newly ticked ones are appended in picture order.
  EXPECT_EQ(rules.to_process(), (Paths{kOther + "/x.png", Shown(1), Shown(3), Shown(5), Shown(7),
                                       Shown(8), Shown(9)}));
}

TEST(ToProcessRules, TickAllAndTickNone) {
  ToProcessRules rules = FiveEntries();
  rules.ApplySelectionButton(ToProcessRules::kTickAll);
  EXPECT_EQ(TickedIndexes(rules).size(), 10u);
  // The listed ones stay where they were; the others follow in the list's order.
  EXPECT_EQ(rules.to_process(), (Paths{kOther + "/x.png", Shown(0), Shown(2), Shown(4), Shown(6),
                                       Shown(1), Shown(3), Shown(5), Shown(7), Shown(8), Shown(9)}));
  rules.ApplySelectionButton(ToProcessRules::kTickNone);
  EXPECT_TRUE(TickedIndexes(rules).empty());
  EXPECT_EQ(rules.to_process(), (Paths{kOther + "/x.png"}));
}

TEST(ToProcessRules, SynchroniseAddsTickedOnceAndDropsUntickedOfTheShownFolderOnly) {
  ToProcessRules rules;
  // Another folder that differs only by case, and a subfolder, are not the shown folder.
  rules.Add({"/p/A/y.png", kShown + "/sub/z.png"});
  rules.ShowFolder(kShown, ShownPictures());
  rules.SetTicked(3, true);
  rules.Synchronise();
  // The second call finds Shown(3) both ticked and listed, and must not append it again.
  rules.Synchronise();
  EXPECT_EQ(rules.to_process(), (Paths{"/p/A/y.png", kShown + "/sub/z.png", Shown(3)}));
  rules.SetTicked(3, false);
  rules.Synchronise();
  EXPECT_EQ(rules.to_process(), (Paths{"/p/A/y.png", kShown + "/sub/z.png"}));
}

TEST(ToProcessRules, ASelectedEntryOfAnotherFolderGoesOneOfTheShownFolderIsUnticked) {
  ToProcessRules rules = FiveEntries();
  rules.RemoveSelected({kOther + "/x.png", Shown(2)});
  EXPECT_EQ(rules.to_process(), (Paths{Shown(0), Shown(4), Shown(6)}));
  // Shown(2) has to lose its tick too, or the next Synchronise would put it back on the list.
  EXPECT_EQ(TickedIndexes(rules), (std::vector<int>{0, 4, 6}));
}

TEST(ToProcessRules, ClearRemovesEveryFolderAndUnticksAll) {
  ToProcessRules rules = FiveEntries();
  rules.Clear();
  EXPECT_TRUE(rules.to_process().empty());
  EXPECT_TRUE(TickedIndexes(rules).empty());
}

TEST(ToProcessRules, AddListsEachPathOnceAndTicksTheShownOnes) {
  ToProcessRules rules;
  rules.ShowFolder(kShown, ShownPictures());
  // Shown(1) is repeated within one call and x.png across two calls. The first occurrence fixes
  // the position, and later ones neither add nor move anything.
  rules.Add({Shown(1), kOther + "/x.png", Shown(1)});
  rules.Add({kOther + "/x.png", Shown(5)});
  EXPECT_EQ(rules.to_process(), (Paths{Shown(1), kOther + "/x.png", Shown(5)}));
  EXPECT_EQ(TickedIndexes(rules), (std::vector<int>{1, 5}));
}

TEST(ToProcessRules, AFolderWithoutPicturesShowsNothingTicked) {
  ToProcessRules rules = FiveEntries();
  rules.ShowFolder("/p/texts", {});
  EXPECT_TRUE(rules.pictures().empty());
  // No picture is shown, so nothing counts as unticked: entries of folders that are not on show
  // must survive the call.
  rules.Synchronise();
  EXPECT_EQ(rules.to_process().size(), 5u);
}

}  // namespace
}  // namespace zelu::gui
