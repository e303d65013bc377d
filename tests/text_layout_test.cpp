/*
 * Pins down how text is cut into lines, turned into columns and converted between UTF-8 and code
 * points. Modes 3 and 4 of VerticalLayout make each line a column, running rightwards or
 * leftwards, and fill short columns with U+3000. Malformed UTF-8 decodes to U+FFFD instead of
 * failing.
 */
#include "engine/imaging/text/text_layout.h"

#include <gtest/gtest.h>

#include "engine/imaging/text/utf8_text.h"

namespace zelu {
namespace {

TEST(SplitLines, BreaksAtCrLfCrAndLf) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(SplitLines(""), Lines{});
  EXPECT_EQ(SplitLines("a"), Lines{"a"});
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
  // A final break closes its line without opening an empty one after it; a break in the middle
  // does keep the empty line.
  EXPECT_EQ(SplitLines("a\n"), Lines{"a"});
  EXPECT_EQ(SplitLines("a\n\nb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("\n"), Lines{""});
}

TEST(VerticalLayout, LinesBecomeColumns) {
  // U+3000 is three bytes in UTF-8.
  const std::string space = "\xE3\x80\x80";
  EXPECT_EQ(VerticalLayout("ab\nc", 3), "ac\nb" + space);
  EXPECT_EQ(VerticalLayout("ab\nc", 4), "ca\n" + space + "b");
  // Characters are counted as code points, not bytes.
  EXPECT_EQ(VerticalLayout("批量\n处", 3), "批处\n量" + space);
  EXPECT_EQ(VerticalLayout("批量\n处", 4), "处批\n" + space + "量");
  EXPECT_EQ(VerticalLayout("abc", 3), "a\nb\nc");
  for (const int align : {0, 1, 2, 5, -1}) EXPECT_EQ(VerticalLayout("ab\nc", align), "ab\nc");
  EXPECT_EQ(VerticalLayout("", 3), "");
}

TEST(Utf8Text, RoundTripAndMalformedBytes) {
  const std::u32string text = U"A批\U0001F600";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  EXPECT_EQ(EncodeUtf8(U"批"), "\xE6\x89\xB9");
  // The literal is split because a hex escape would otherwise take the b as another digit.
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            (std::u32string{U'a', 0xFFFD, U'b'}));
  EXPECT_EQ(DecodeUtf8("\xE6\x89"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD, 0xFFFD}));  // overlong
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), (std::u32string(3, 0xFFFD)));   // surrogate
}

}  // namespace
}  // namespace zelu
