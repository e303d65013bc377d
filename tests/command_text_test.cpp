/*
 * Checks how a scheme's text becomes commands and values. SplitSchemeText drops the display part,
 * breaks the text at line ends and marks minus signs in packed numbers with a tilde. SplitItems
 * cuts one command into items, OperationCommand looks values up by key, and SplitPacked with
 * ReadSignedSubValue turns a packed value back into signed numbers. The rewriting must come before
 * the packed split, or a minus sign would pass for the "-" separator.
 */
#include "engine/core/command_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelu {
namespace {

using Items = std::vector<std::string>;

// Quotes wrap a whole item, key included, so commas and blanks inside them survive. Bytes above
// 0x7F pass through unchanged.
TEST(CommandText, ItemSplittingRules) {
  const struct {
    std::string line;
    Items items;
  } cases[] = {
      {"t=2,Type=1", {"t=2", "Type=1"}},
      {"  \tt=2 ,  Type=1", {"t=2", "Type=1"}},  // blanks skipped
      {R"(t=5,"File=/home/a b/x,y.png",SrcW=640)", {"t=5", "File=/home/a b/x,y.png", "SrcW=640"}},
      {R"("Word=say ""hi""",t=4)", {R"(Word=say "hi")", "t=4"}},  // doubled quotes
      {"t=4,Word=a b", {"t=4", "Word=a", "b"}},                   // a blank ends an item
      {"t=1,", {"t=1", ""}},                                      // trailing comma
      {"t=1, ", {"t=1"}},                                         // comma not last: no item
      {"a,,b", {"a", "", "b"}},
      {R"("x=1"y=2)", {"x=1", "y=2"}},  // next item starts at once
      {"t=4,Word=\xe6\x89\xb9\xe9\x87\x8f", {"t=4", "Word=\xe6\x89\xb9\xe9\x87\x8f"}},
      {R"("unclosed,x)", {"unclosed,x"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitItems(c.line), c.items) << c.line;
}

// Only the first "=" separates key from value, so Eq=a=b reads as a=b. A missing key gives the
// same empty string as an empty value.
TEST(CommandText, KeyLookupIgnoresCaseAndTakesFirstMatch) {
  const OperationCommand command(R"(t=2,Type=1,type=9,Word,Eq=a=b,"File=C:\a b")");
  EXPECT_EQ(command.Value("TYPE"), "1");
  EXPECT_EQ(command.Value("type"), "1");
  EXPECT_EQ(command.Value("Eq"), "a=b");
  EXPECT_EQ(command.Value("Word"), "");  // an item without "=" is never found
  EXPECT_EQ(command.Value("Missing"), "");
  EXPECT_EQ(command.Value("file"), R"(C:\a b)");
}

// -1 stands for a code that is missing, empty or not a number, while a signed number such as -5 is
// passed on as read.
TEST(CommandText, OperationCode) {
  const struct {
    const char* line;
    int code;
  } cases[] = {{"t=2,Type=1", 2}, {"t=1,", 1}, {"T=101", 101}, {"Type=1", -1},
               {"t=abc", -1},     {"t=", -1},  {"t=-5", -5},   {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(OperationCommand(c.line).Code(), c.code) << c.line;
}

// One leading "~" or "-" makes the number negative. Empty text, trailing letters and a second
// tilde throw instead of reading as 0.
TEST(CommandText, SignedSubValues) {
  EXPECT_EQ(ReadSignedSubValue("~5"), -5);
  EXPECT_EQ(ReadSignedSubValue("12"), 12);
  EXPECT_EQ(ReadSignedSubValue("-3"), -3);
  EXPECT_THROW(ReadSignedSubValue(""), CommandValueError);
  EXPECT_THROW(ReadSignedSubValue("1x"), CommandValueError);
  EXPECT_THROW(ReadSignedSubValue("~~1"), CommandValueError);
  // Too large for a 32-bit int, so it throws rather than wrapping.
  EXPECT_THROW(ToInt("99999999999"), CommandValueError);
  EXPECT_EQ(ToIntOr("x", 7), 7);
}

TEST(CommandText, PackedValuesAfterTheSchemeRewriting) {
  const auto commands = SplitSchemeText("t=5,Attr=1/-5/-7,Eff=1--3--2");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], "t=5,Attr=1/~5/~7,Eff=1-~3-~2");
  const OperationCommand command(commands[0]);
  const auto attr = SplitPacked(command.Value("Attr"), '/');
  ASSERT_EQ(attr.size(), 3u);
  EXPECT_EQ(ReadSignedSubValue(attr[1]), -5);
  EXPECT_EQ(ReadSignedSubValue(attr[2]), -7);
  // Eff=1--3--2 was rewritten to 1-~3-~2, so splitting at "-" gives 1, ~3 and ~2 with the signs
  // intact.
  const auto eff = SplitPacked(command.Value("Eff"), '-');
  ASSERT_EQ(eff.size(), 3u);
  EXPECT_EQ(ReadSignedSubValue(eff[0]), 1);
  EXPECT_EQ(ReadSignedSubValue(eff[1]), -3);
  EXPECT_EQ(ReadSignedSubValue(eff[2]), -2);
  EXPECT_EQ(SplitPacked("800/0", '/'), (Items{"800", "0"}));
  // Empty text still gives one part, an empty one, so the result has an element 0.
  EXPECT_EQ(SplitPacked("", '/'), (Items{""}));
}

// CR LF counts as one line end, and blanks around the whole scheme are trimmed. In x=/-1/--2 the
// first pass gives /-1/-~2 and the second /~1/~~2; the other order would give /~1/~-2.
TEST(CommandText, SchemeSplit) {
  const struct {
    std::string scheme;
    Items commands;
  } cases[] = {
      {"JPEG$#,t=2,Type=1", {"t=2,Type=1"}},
      {"长边800$#,t=1,Size=0,px=800/0", {"t=1,Size=0,px=800/0"}},
      {"  \r\n t=1,Size=0\r\nt=2,Type=3 \r\n", {"t=1,Size=0", "t=2,Type=3"}},
      {"t=1\rt=2\nt=3\r\nt=4", {"t=1", "t=2", "t=3", "t=4"}},
      {"t=1\r\n\r\nt=2", {"t=1", "", "t=2"}},  // a blank line stays a command
      {"t=1\n   \nt=31", {"t=1", "   ", "t=31"}},
      {" \t \r\n ", {}},  // blanks only: nothing runs
      {"$#,", {}},
      {"a---b", {"a-~-b"}},          // left to right, no overlap
      {"x=/-1/--2", {"x=/~1/~~2"}},  // "--" first, then "/-"
  };
  for (const auto& c : cases) EXPECT_EQ(SplitSchemeText(c.scheme), c.commands) << c.scheme;
}

// The key decides, not the quotes: quoted FontStyle is rewritten, while unquoted Word=x--y stays
// as it is.
TEST(CommandText, SchemeSplitLeavesFreeTextAlone) {
  // Text and picture paths are the user's; only packed numbers take the tilde.
  const auto commands = SplitSchemeText(
      "t=4,\"Word=a--b /-c\",Pos=1/-5,\"FontStyle=0/1/2--3\"\r\n"
      "t=5,\"File=/home/u/logo--v2.png\",Attr=50/-10,Word=x--y");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], "t=4,\"Word=a--b /-c\",Pos=1/~5,\"FontStyle=0/1/2-~3\"");
  EXPECT_EQ(commands[1], "t=5,\"File=/home/u/logo--v2.png\",Attr=50/~10,Word=x--y");
  EXPECT_EQ(OperationCommand(commands[0]).Value("Word"), "a--b /-c");
}

TEST(CommandText, DisplaySeparatorInsideQuotesIsText) {
  const auto commands = SplitSchemeText(R"(t=4,"Word=price $#, 5",Pos=0)");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(OperationCommand(commands[0]).Value("Word"), "price $#, 5");
  // Outside quotes the first separator still ends the display part.
  EXPECT_EQ(SplitSchemeText(R"(名称$#,t=4,"Word=$#,")"), (Items{R"(t=4,"Word=$#,")"}));
}

// The index counts from 0, so 2 is the last of 3.
TEST(CommandText, IsLastFlag) {
  EXPECT_TRUE(IsLastCommand(2, 3));
  EXPECT_FALSE(IsLastCommand(1, 3));
  EXPECT_TRUE(IsLastCommand(0, 1));
}

}  // namespace
}  // namespace zelu
