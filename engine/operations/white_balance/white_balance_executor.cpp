/*
 * Reads the command, applies one of three balances to the context's bitmap and then finishes.
 * Reading comes first, so a command error leaves the bitmap untouched and Finish() uncalled.
 */
#include "engine/operations/white_balance/white_balance_executor.h"

#include <cstdint>

#include "engine/imaging/reference_white_balance.h"
#include "engine/imaging/white_balance.h"
#include "engine/operations/white_balance/white_balance_command.h"

namespace zelu {

void RunWhiteBalance(ExecutorContext& context, const OperationCommand& command) {
  const WhiteBalanceCommand read = ReadWhiteBalanceCommand(command);
  Bitmap& bitmap = context.bitmap();
  switch (read.mode) {
    case 0:
      AutoWhiteBalance(bitmap);
      break;
    case 1:
      GrayWorldBalance(bitmap);
      break;
    // Takes 2 and any other integer. The default colour 0x001E8CB4 splits into red 180, green 140
    // and blue 30.
    default:
      // Red is the lowest byte of the colour value, green the second, blue the third.
      ReferenceWhiteBalance(bitmap, static_cast<std::uint8_t>(read.colour),
                            static_cast<std::uint8_t>(read.colour >> 8),
                            static_cast<std::uint8_t>(read.colour >> 16));
      break;
  }
  context.Finish();
}

}  // namespace zelu
