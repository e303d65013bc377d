/*
 * Writes a rotate command as scheme text and reads its two fields back. The display part comes
 * from the turn table, while the Type number is written as given.
 */
#include "engine/operations/rotate/rotate_command.h"

#include "engine/operations/operation_code.h"
#include "engine/operations/rotate/rotate_turns.h"
#include "engine/operations/scheme_text.h"

namespace zelu {

namespace {

constexpr int kLastTurn = 4;

}  // namespace

std::string WriteRotateCommand(const RotateCommand& command) {
  const RotateTurn* turn = RotateTurnAt(command.type);
  // Type 7, for example, has no turn of its own and borrows the display text of turn 4, but the
  // command still says Type=7.
  if (!turn) turn = RotateTurnAt(kLastTurn);
  return JoinSchemeText(turn->display, CommandStart(OperationCode::kRotate) +
                                           ",Type=" + std::to_string(command.type) +
                                           ",UnLoss=" + (command.lossless ? "1" : "0"));
}

RotateCommand ReadRotateCommand(const OperationCommand& command) {
  // An UnLoss that is no number falls back to 0, which leaves the lossless turn off although a
  // fresh RotateCommand has it on.
  return {ToInt(command.Value("Type")), ToIntOr(command.Value("UnLoss"), 0) == 1};
}

}  // namespace zelu
