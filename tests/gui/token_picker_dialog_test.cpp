// The token picker: its tree, the token of each group's entries, the refusal of a group,
// the double click and the ways out without a token.
#include "gui/rename/token_picker_dialog.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "dialog_testing.h"
#include "recording_boxes.h"

namespace zelu::gui {
namespace {

using test::Child;

// Both indexes count from 0. Qt gives null for a group that does not exist, and this would be
// dereferenced here, so callers must name an existing group.
QTreeWidgetItem* Entry(QTreeWidget& tree, int group, int entry) {
  return tree.topLevelItem(group)->child(entry);
}

TEST(TokenPickerDialog, ListsThreeExpandedGroupsWithTheFirstSelected) {
  TokenPickerDialog picker;
  picker.show();
  EXPECT_EQ(picker.windowTitle(), "照片插入项");
  EXPECT_EQ(picker.caption()->text(), " 照片插入项 ");
  auto& tree = Child<QTreeWidget>(picker, "tvItems");
  const struct {
    const char* group;
    QStringList entries;
  } groups[] = {
      {"文件属性", {"原文件名", "文件日期", "文件日期和时间"}},
      {"图像属性", {"宽度", "高度"}},
      {"EXIF属性",
       {"制造商", "相机类型", "拍摄日期中文", "拍摄日期", "拍摄时间中文", "拍摄时间", "曝光时间",
        "曝光补偿", "曝光程序", "光圈系数", "光圈大小", "最大光圈", "快门速度", "焦距", "ISO感光度",
        "对焦距离"}},
  };
  // A fatal check, since the loop below dereferences the item of each group.
  ASSERT_EQ(tree.topLevelItemCount(), 3);
  for (int g = 0; g < 3; ++g) {
    QTreeWidgetItem* group = tree.topLevelItem(g);
    EXPECT_EQ(group->text(0), QString::fromUtf8(groups[g].group));
    EXPECT_TRUE(group->isExpanded()) << groups[g].group;
    QStringList entries;
    for (int e = 0; e < group->childCount(); ++e) entries << group->child(e)->text(0);
    EXPECT_EQ(entries, groups[g].entries) << groups[g].group;
  }
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
  // The selected row is a group, and a group has no token.
  EXPECT_TRUE(picker.Token().isEmpty());
}

TEST(TokenPickerDialog, OkGivesTheEntrysTokenInTheFormOfItsGroup) {
  // The token's form depends on the group: the first group gives the bare name in angle brackets,
  // the second puts "图像:" before it and the third "EXIF:".
  const struct {
    int group, entry;
    const char* token;
  } cases[] = {{0, 0, "<原文件名>"},       {0, 2, "<文件日期和时间>"},
               {1, 0, "<图像:宽度>"},      {1, 1, "<图像:高度>"},
               {2, 13, "<EXIF:焦距>"},     {2, 2, "<EXIF:拍摄日期中文>"},
               {2, 14, "<EXIF:ISO感光度>"}};
  for (const auto& c : cases) {
    // The handler has to be registered before Pick, which returns only once the dialog has closed.
    // Selecting and pressing OK therefore happen inside it.
    test::OnNextModal([&c](QWidget& dialog) {
      auto& tree = Child<QTreeWidget>(dialog, "tvItems");
      tree.setCurrentItem(Entry(tree, c.group, c.entry));
      Child<QPushButton>(dialog, "BtnOK").click();
    });
    EXPECT_EQ(TokenPickerDialog::Pick(nullptr), QString::fromUtf8(c.token));
  }
}

TEST(TokenPickerDialog, AGroupIsRefusedAndThePickerStaysOpen) {
  test::RecordingBoxes boxes;
  test::OnNextModal([](QWidget& dialog) {
    auto& tree = Child<QTreeWidget>(dialog, "tvItems");
    for (int group = 0; group < 3; ++group) {
      tree.setCurrentItem(tree.topLevelItem(group));
      Child<QPushButton>(dialog, "BtnOK").click();
      EXPECT_TRUE(dialog.isVisible()) << group;
    }
    // Still open: an entry chosen now is taken.
    tree.setCurrentItem(Entry(tree, 1, 1));
    Child<QPushButton>(dialog, "BtnOK").click();
  });
  EXPECT_EQ(TokenPickerDialog::Pick(nullptr), "<图像:高度>");
  // One notice for each of the three refused groups; the entry accepted at the end adds none.
  EXPECT_EQ(boxes.infos, std::vector<QString>(3, "请选择插入项！"));
}

TEST(TokenPickerDialog, ADoubleClickOnAnEntryIsOk) {
  // "拍摄日期中文" too.
  test::OnNextModal([](QWidget& dialog) {
    auto& tree = Child<QTreeWidget>(dialog, "tvItems");
    QTreeWidgetItem* entry = Entry(tree, 2, 2);
    // The entry lies well down the third group. Without scrolling, its rectangle could fall
    // outside the visible part of the tree and the double click would miss it.
    tree.scrollToItem(entry);
    test::DoubleClick(tree, tree.visualItemRect(entry).center());
  });
  // The handler never presses OK, so the double click alone must both choose the entry and close
  // the dialog.
  EXPECT_EQ(TokenPickerDialog::Pick(nullptr), "<EXIF:拍摄日期中文>");
}

TEST(TokenPickerDialog, CancelAndEscapeGiveNoToken) {
  test::OnNextModal([](QWidget& dialog) {
    auto& tree = Child<QTreeWidget>(dialog, "tvItems");
    // With an entry selected, OK would return a token. The empty result below is thus due to
    // Cancel and not to a missing choice.
    tree.setCurrentItem(Entry(tree, 0, 0));
    Child<QPushButton>(dialog, "BtnCancel").click();
  });
  EXPECT_TRUE(TokenPickerDialog::Pick(nullptr).isEmpty());
  test::OnNextModal([](QWidget& dialog) {
    auto& tree = Child<QTreeWidget>(dialog, "tvItems");
    tree.setCurrentItem(Entry(tree, 0, 0));
    // The key goes straight to the dialog rather than through the focused widget, so the test does
    // not depend on where the focus is. QDialog turns Escape into a rejection.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &escape);
  });
  EXPECT_TRUE(TokenPickerDialog::Pick(nullptr).isEmpty());
}

}  // namespace
}  // namespace zelu::gui
