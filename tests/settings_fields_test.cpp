// The field table: what reading does with numbers outside a range, with the two kinds of
// switches and with colours; members of members; writing; and the ranges a dialog asks for.
#include "engine/core/settings_fields.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zelu {
namespace {

// Gives the table a field that is reached through two member pointers.
struct Inner {
  int number = 5;
};

// The default 3 lies inside the range 1 to 9 but at neither end, so clamping, falling back to the
// default and taking the highest number each give a different result. The switches start with
// opposite values, so a reader that ignored the defaults would be noticed.
struct Sample {
  int clamped = 3;
  int to_default = 3;
  int to_highest = 3;
  int kept = 3;
  bool any_but_zero = true;
  bool only_one = false;
  ColourValue colour = 0x123456;
  Inner inner;
};

// Both ends belong to the range: 1 and 9 are read unchanged under each policy.
constexpr NumberRange kOneToNine{1, 9};

// Built on the first call and shared by the tests. The order of the fields is the order in which
// new keys are written. Kept names a range but no policy, so a number outside it is read as it
// stands.
const FieldTable<Sample>& Table() {
  static const FieldTable<Sample> table{
      "Sample",
      {IntegerField<&Sample::clamped>("Clamped", kOneToNine, OutOfRange::kClamp),
       IntegerField<&Sample::to_default>("ToDefault", kOneToNine, OutOfRange::kUseDefault),
       IntegerField<&Sample::to_highest>("ToHighest", kOneToNine, OutOfRange::kUseHighest),
       IntegerField<&Sample::kept>("Kept", kOneToNine),
       BoolField<&Sample::any_but_zero>("AnyButZero"), OneIsTrueField<&Sample::only_one>("OnlyOne"),
       ColourField<&Sample::colour>("Colour"),
       IntegerField<&Sample::inner, &Inner::number>("Inner")}};
  return table;
}

Sample ReadStored(const std::string& lines) {
  IniFile ini;
  // EXPECT rather than ASSERT, because googletest's fatal assertions work only in functions that
  // return void.
  EXPECT_TRUE(ini.Parse("[Sample]\n" + lines));
  return Table().Read(ini);
}

TEST(SettingsFields, NumbersOutsideTheRange) {
  const struct {
    const char* stored;
    int clamped, to_default, to_highest, kept;
  } cases[] = {
      {"5", 5, 5, 5, 5},   {"1", 1, 1, 1, 1},   {"9", 9, 9, 9, 9},    {"0", 1, 3, 9, 0},
      {"10", 9, 3, 9, 10}, {"-4", 1, 3, 9, -4}, {"many", 3, 3, 3, 3},  // no number: the defaults
  };
  for (const auto& c : cases) {
    const std::string v = c.stored;
    // The same text goes to all four fields, so one case compares the policies side by side: 0
    // becomes 1, 3, 9 and 0.
    const Sample read =
        ReadStored("Clamped=" + v + "\nToDefault=" + v + "\nToHighest=" + v + "\nKept=" + v + "\n");
    EXPECT_EQ(read.clamped, c.clamped) << c.stored;
    EXPECT_EQ(read.to_default, c.to_default) << c.stored;
    EXPECT_EQ(read.to_highest, c.to_highest) << c.stored;
    EXPECT_EQ(read.kept, c.kept) << c.stored;
  }
}

TEST(SettingsFields, SwitchesColoursAndMembersOfMembers) {
  // The stored 2 separates the two switches: any number but zero turns on the first, while the
  // second accepts only 1. Colours are read as names, as hexadecimal after a dollar sign, or as
  // decimal numbers. In clRed, 0x0000FF, red is the low byte.
  const struct {
    const char* stored;
    bool any_but_zero, only_one;
    ColourValue colour;
    int inner;
  } cases[] = {
      {"AnyButZero=1\nOnlyOne=1\nColour=clRed\nInner=7", true, true, 0x0000FF, 7},
      {"AnyButZero=2\nOnlyOne=2\nColour=$00ABCDEF\nInner=-1", true, false, 0xABCDEF, -1},
      {"AnyButZero=0\nOnlyOne=0\nColour=1000\nInner=0", false, false, 1000, 0},
      // Text that is no value leaves each default.
      {"AnyButZero=yes\nOnlyOne=yes\nColour=reddish\nInner=seven", true, false, 0x123456, 5},
      {"", true, false, 0x123456, 5},
  };
  for (const auto& c : cases) {
    const Sample read = ReadStored(std::string(c.stored) + "\n");
    EXPECT_EQ(read.any_but_zero, c.any_but_zero) << c.stored;
    EXPECT_EQ(read.only_one, c.only_one) << c.stored;
    EXPECT_EQ(read.colour, c.colour) << c.stored;
    EXPECT_EQ(read.inner.number, c.inner) << c.stored;
  }
}

TEST(SettingsFields, WritesEveryKeyInTheTablesOrderAfterThoseTheSectionHas) {
  IniFile ini;
  ASSERT_TRUE(ini.Parse("[Sample]\nOther=x\nKept=1\n\n[Next]\n"));
  Sample sample;
  sample.kept = 12;
  sample.only_one = true;
  sample.colour = 0x0000FF;
  sample.inner.number = -2;
  // Kept already exists and is replaced where it stands, and the unknown key Other survives. The
  // remaining keys follow in table order, ahead of the blank line before the next section.
  Table().Write(sample, ini);
  EXPECT_EQ(ini.ToText(),
            "[Sample]\nOther=x\nKept=12\nClamped=3\nToDefault=3\nToHighest=3\nAnyButZero=1\n"
            "OnlyOne=1\nColour=clRed\nInner=-2\n\n[Next]\n");
}

TEST(SettingsFields, RangesByKey) {
  const NumberRange range = Table().Range("Kept");
  EXPECT_EQ(range.low, 1);
  EXPECT_EQ(range.high, 9);
  // Asking for the range of a key that has none, or that is unknown, is a programming error and
  // throws instead of returning some default range.
  EXPECT_THROW(Table().Range("AnyButZero"), std::logic_error);  // a field without a range
  EXPECT_THROW(Table().Range("Missing"), std::logic_error);
}

}  // namespace
}  // namespace zelu
