/*
 * Checks the conversions between colour text, ColourValue and Rgb in both directions. Red sits in
 * the lowest byte of a value, so $00FF8040 is red 0x40, green 0x80 and blue 0xFF.
 */
#include "engine/core/colour_text.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(ColourText, ReadsIdentifiersHexAndDecimal) {
  const struct {
    const char* text;
    ColourValue value;
  } cases[] = {
      {"clBlue", 0xFF0000},
      {"CLBLUE", 0xFF0000},
      {"clRed", 0x0000FF},
      {"clWhite", 0xFFFFFF},
      {"clMoneyGreen", 0xC0DCC0},
      {"clBtnShadow", 0xFF000010},
      {"clWindowText", 0xFF000008},
      {"clNone", 0x1FFFFFFF},
      {"clDefault", 0x20000000},
      {"$00FF8040", 0xFF8040},
      {"$ff", 0xFF},
      {"255", 255},
  };
  for (const auto& c : cases) {
    const auto value = ParseColourText(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
  }
  // An unknown name, a "$" without digits, an empty text and a number of 33 bits give no value at
  // all, not a default colour.
  EXPECT_FALSE(ParseColourText("clPink").has_value());
  EXPECT_FALSE(ParseColourText("$").has_value());
  EXPECT_FALSE(ParseColourText("").has_value());
  EXPECT_FALSE(ParseColourText("$1FFFFFFFF").has_value());
}

TEST(ColourText, WritesIdentifierWhenOneMatches) {
  EXPECT_EQ(FormatColourText(0xFF0000), "clBlue");
  EXPECT_EQ(FormatColourText(0x808080), "clGray");
  EXPECT_EQ(FormatColourText(0xFF000010), "clBtnShadow");
  EXPECT_EQ(FormatColourText(0x00FF8040), "$00FF8040");
  EXPECT_EQ(FormatColourText(0x00000001), "$00000001");
  // Writing and reading back must return the same value, whether it is written as a name or as hex
  // digits.
  for (ColourValue v : {0x123456u, 0xC0C0C0u, 0xFF00000Fu, 0x1FFFFFFFu})
    EXPECT_EQ(ParseColourText(FormatColourText(v)), v);
}

TEST(ColourText, ResolvesToRgb) {
  EXPECT_EQ(ResolveColour(0x00FF8040), (Rgb{0x40, 0x80, 0xFF}));
  // A system colour holds an index, not RGB bytes, and resolves to a fixed colour.
  EXPECT_EQ(ResolveColour(*ParseColourText("clBtnShadow")), (Rgb{160, 160, 160}));
  EXPECT_EQ(ResolveColour(*ParseColourText("clWindow")), (Rgb{255, 255, 255}));
  EXPECT_EQ(ColourFromRgb(Rgb{1, 2, 3}), 0x030201u);
}

}  // namespace
}  // namespace zelu
