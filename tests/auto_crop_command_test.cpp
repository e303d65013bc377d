/*
 * Checks that an auto-crop command keeps its width and height when written and read back, and that
 * malformed text throws.
 */
#include "engine/operations/crop/auto_crop_command.h"

#include <gtest/gtest.h>

#include "command_round_trip.h"

namespace zelu {
namespace {

TEST(AutoCropCommand, WrittenAndReadBack) {
  // Zero and negative values come back unchanged.
  const test::WrittenAs<AutoCropCommand> cases[] = {
      {{16, 9}, "t=8,w=16,h=9"},
      {{10000, 3}, "t=8,w=10000,h=3"},
      {{0, -2}, "t=8,w=0,h=-2"},
  };
  test::ExpectWrittenAndReadBack(cases, WriteAutoCropCommand, ReadAutoCropCommand);
  // Neither a value that is no number nor a missing w falls back to a default.
  EXPECT_THROW(ReadAutoCropCommand(OperationCommand("t=8,w=16,h=x")), CommandValueError);
  EXPECT_THROW(ReadAutoCropCommand(OperationCommand("t=8,h=9")), CommandValueError);
}

}  // namespace
}  // namespace zelu
