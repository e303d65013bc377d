/*
 * Checks the white balance command's text form in both directions: settings written as a command
 * line and read back, then values the reader has to replace or refuse.
 */
#include "engine/operations/white_balance/white_balance_command.h"

#include <gtest/gtest.h>

#include "command_round_trip.h"

namespace zelu {
namespace {

TEST(WhiteBalanceCommand, WrittenAndReadBack) {
  const test::WrittenAs<WhiteBalanceCommand> cases[] = {
      {{0, 0x001E8CB4}, "自动白平衡$#,t=56,WB=0,Clr=$001E8CB4"},
      {{1, 0x001E8CB4}, "自动白平衡++$#,t=56,WB=1,Clr=$001E8CB4"},
      {{2, 0x00FF0000}, "指定白平衡$#,t=56,WB=2,Clr=clBlue"},
      {{2, 0x00123456}, "指定白平衡$#,t=56,WB=2,Clr=$00123456"},
  };
  test::ExpectWrittenAndReadBack(cases, WriteWhiteBalanceCommand, ReadWhiteBalanceCommand);
  // An unknown method is written as method 0, name included, while the colour is kept. It stands
  // outside the table because it does not read back as 5.
  EXPECT_EQ(WriteWhiteBalanceCommand({5, 0x00000001}), "自动白平衡$#,t=56,WB=0,Clr=$00000001");
}

TEST(WhiteBalanceCommand, AColourThatIsNoneMattersOnlyToTheReferenceMethod) {
  // Method 1 does not use the colour, so an unreadable one becomes the default; method 2 depends
  // on it and throws.
  EXPECT_EQ(ReadWhiteBalanceCommand(OperationCommand("t=56,WB=1,Clr=grey")),
            (WhiteBalanceCommand{1, kDefaultWhiteColour}));
  EXPECT_THROW(ReadWhiteBalanceCommand(OperationCommand("t=56,WB=2,Clr=grey")), CommandValueError);
  EXPECT_THROW(ReadWhiteBalanceCommand(OperationCommand("t=56,WB=7")), CommandValueError);
  EXPECT_THROW(ReadWhiteBalanceCommand(OperationCommand("t=56,WB=x,Clr=clBlue")),
               CommandValueError);
}

}  // namespace
}  // namespace zelu
