/*
 * Pins down the operation catalogue by reading it along four paths: the rows themselves, lookup by
 * code, the list sorted by code and the rows of each dialog page. The expected codes, tags, texts
 * and placements are written out here, so a change to one of them in the catalogue has to be
 * repeated in these tests.
 */
#include "engine/operations/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zelu {
namespace {

TEST(Catalogue, EachCodeHasOneRowAndUnknownCodesNone) {
  std::set<int> codes;
  for (const CatalogueRow& row : Catalogue()) {
    EXPECT_TRUE(codes.insert(row.code()).second) << row.code();
    // Compares addresses, not contents: the lookup must return the very row that the loop visits,
    // not a copy of it.
    EXPECT_EQ(FindCatalogueRow(row.code()), &row);
    EXPECT_TRUE(static_cast<bool>(row.operation.run)) << row.code();
  }
  // Mostly gaps beside used codes: 6 lies between 5 and 7, 39 follows 38, 58 follows 57.
  for (const int code : {-1, 0, 6, 9, 39, 50, 58, 100, 999}) {
    EXPECT_EQ(FindCatalogueRow(code), nullptr) << code;
  }
}

TEST(Catalogue, RowsByCodeAreInRisingOrder) {
  const std::vector<const CatalogueRow*> rows = RowsByCode();
  // With equal sizes and strictly rising codes, a row listed twice fails, so none can be missing
  // either.
  ASSERT_EQ(rows.size(), Catalogue().size());
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1]->code(), rows[i]->code());
}

// The combination dialog's pages: caption, hint and tag of every button, in page order.
TEST(Catalogue, CombinationPagesHoldTheirButtonsInOrder) {
  struct Button {
    int code;
    // Codes 1 to 8 have the code plus 10 as tag (7 gives 17); from 31 up the tag equals the code.
    int tag;
    std::string caption;
    std::string hint;
  };
  const struct {
    CombinationPage page;
    std::vector<Button> buttons;
  } pages[] = {
      {CombinationPage::kCommon,
       {{1, 11, "缩放", ""},
        {2, 12, "转换格式", ""},
        {3, 13, "旋转", ""},
        {4, 14, "添加文字", ""},
        {5, 15, "添加水印", ""},
        {7, 17, "JPG限制大小", "限制JPEG文件大小"},
        {8, 18, "自动裁剪", ""},
        {31, 31, "自动锐化", ""},
        {51, 51, "自动补光", ""}}},
      {CombinationPage::kDigital,
       {{32, 32, "去噪", ""},
        {33, 33, "去雾", ""},
        {34, 34, "曝光修复", ""},
        {35, 35, "过曝修复", ""},
        {36, 36, "经典怀旧", ""},
        {37, 37, "黑白照片", ""},
        {38, 38, "底片", ""}}},
      {CombinationPage::kColour,
       {{52, 52, "加亮", ""},
        {53, 53, "变暗", ""},
        {54, 54, "自动色阶", ""},
        {55, 55, "均衡化", ""},
        {56, 56, "白平衡", ""},
        {57, 57, "自动对比度", ""}}},
  };
  for (const auto& page : pages) {
    const std::vector<const CatalogueRow*> rows = CombinationPageRows(page.page);
    // Stops here on a mismatch, because the loop indexes buttons by the row count.
    ASSERT_EQ(rows.size(), page.buttons.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Button& expected = page.buttons[i];
      EXPECT_EQ(rows[i]->code(), expected.code) << i;
      EXPECT_EQ(CombinationTag(*rows[i]), expected.tag) << expected.code;
      EXPECT_EQ(rows[i]->combination->caption, expected.caption) << expected.code;
      EXPECT_EQ(rows[i]->combination->hint, expected.hint) << expected.code;
    }
  }
}

// The one-click codes have a filter; no other code has one.
TEST(Catalogue, EnhancementRowsAreTheOneClickCodes) {
  std::vector<int> filtered;
  for (const CatalogueRow* row : RowsByCode())
    if (row->enhancement != nullptr) filtered.push_back(row->code());
  // 56 is on the colour page but has no filter, so it is absent.
  EXPECT_EQ(filtered,
            (std::vector<int>{31, 32, 33, 34, 35, 36, 37, 38, 51, 52, 53, 54, 55, 57}));
}

TEST(Catalogue, ActionPlacementPutsResizeFirstAndConvertAndSizeLimitLast) {
  for (const CatalogueRow& row : Catalogue()) {
    // A new row is expected to be kBetween unless its code is named here.
    const ActionPlacement expected = row.code() == 1 ? ActionPlacement::kTop
                                     : row.code() == 2 || row.code() == 7
                                         ? ActionPlacement::kTail
                                         : ActionPlacement::kBetween;
    EXPECT_EQ(row.placement, expected) << row.code();
  }
}

}  // namespace
}  // namespace zelu
