/*
 * Turns a white-balance command into scheme text and back. The writer folds a mode outside 0 to 2
 * to 0, while the reader keeps the integer as it came, so only modes 0 to 2 survive a round trip.
 */
#include "engine/operations/white_balance/white_balance_command.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/operations/operation_code.h"
#include "engine/operations/scheme_text.h"

namespace zelu {

namespace {

// Indexed by the mode number, so the order has to follow the WB values.
constexpr std::array<std::string_view, 3> kModeNames = {"自动白平衡", "自动白平衡++", "指定白平衡"};

// Modes such as 7 or -1 count as well, matching the executor's default branch.
bool UsesColour(int mode) { return mode != 0 && mode != 1; }

}  // namespace

std::string WriteWhiteBalanceCommand(const WhiteBalanceCommand& command) {
  const int mode = KnownWhiteBalanceMode(command.mode);
  return JoinSchemeText(kModeNames[static_cast<std::size_t>(mode)],
                        CommandStart(OperationCode::kWhiteBalance) + ",WB=" + std::to_string(mode) +
                            ",Clr=" + FormatColourText(command.colour));
}

WhiteBalanceCommand ReadWhiteBalanceCommand(const OperationCommand& command) {
  WhiteBalanceCommand read;
  read.mode = ToInt(command.Value("WB"));
  const std::string text = command.Value("Clr");
  const std::optional<ColourValue> colour = ParseColourText(text);
  if (!colour && UsesColour(read.mode)) throw CommandValueError(text);
  read.colour = colour.value_or(kDefaultWhiteColour);
  return read;
}

}  // namespace zelu
