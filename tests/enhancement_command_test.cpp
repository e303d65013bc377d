/*
 * Expects an enhancement command to be written as t= and the code's number, with no further
 * arguments.
 */
#include "engine/operations/enhance/enhancement_command.h"

#include <gtest/gtest.h>

namespace zelu {
namespace {

TEST(EnhancementCommand, TheCodeAlone) {
  EXPECT_EQ(WriteEnhancementCommand(OperationCode::kAutoSharpen), "t=31");
  EXPECT_EQ(WriteEnhancementCommand(OperationCode::kAutoContrast), "t=57");
}

}  // namespace
}  // namespace zelu
