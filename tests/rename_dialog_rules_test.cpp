/*
 * Checks two text rules with tables of worked cases: the first template derived from a path, and
 * whether a text may stand in a text box of a given length.
 */
#include "engine/rename/rename_dialog_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace zelu {
namespace {

TEST(RenameDialogRules, FirstTemplate) {
  // Only the run of digits that ends the stem gives way to the number token, so a1b2 keeps its 1.
  // A stem without trailing digits gets the token appended.
  const std::pair<std::string, std::string> cases[] = {
      {"/p/IMG_0012.jpg", "IMG_<序号>"}, {"/p/a1b2.png", "a1b<序号>"}, {"/p/2024.jpg", "<序号>"},
      {"/p/旅行 07.JPG", "旅行 <序号>"}, {"/p/noext", "noext<序号>"},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(FirstTemplate(path), expected) << path;
}

TEST(RenameDialogRules, TextBoxes) {
  // Both limits are inclusive: 2 characters fit the separator and 30 the text box, one more does
  // not.
  struct Case {
    std::string text;
    std::size_t length;
    bool fits;
  } const cases[] = {
      {"", kSeparatorLength, true},
      {"__", kSeparatorLength, true},
      {"___", kSeparatorLength, false},
      {"旅行", kSeparatorLength, true},  // two characters, six bytes
      {std::string(30, 'a'), kTextBoxLength, true},
      {std::string(31, 'a'), kTextBoxLength, false},
      {"a b-c(1)", kTextBoxLength, true},
      {"a\"b", kTextBoxLength, false},
      {"a/b", kTextBoxLength, false},
      {"a:b", kTextBoxLength, false},
      {"a;b", kTextBoxLength, false},
      {"a<b", kTextBoxLength, false},
      {"a>b", kTextBoxLength, false},
      {"a\\b", kTextBoxLength, false},
      {"a|b", kTextBoxLength, false},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsTextBox(c.text, c.length), c.fits) << c.text;
}

}  // namespace
}  // namespace zelu
