// The white-balance command (t=56): its fields, the writer that makes the extra options
// page's scheme text from them and the reader the executor uses.
#pragma once

#include <string>

#include "engine/core/colour_text.h"
#include "engine/core/command_text.h"
#include "engine/core/number_range.h"

namespace zelu {

inline constexpr ColourValue kDefaultWhiteColour = 0x001E8CB4;

struct WhiteBalanceCommand {
  int mode = 0;                              // WB: 0 auto, 1 auto++ (grey world), 2 the colour
  ColourValue colour = kDefaultWhiteColour;  // Clr: the reference colour of mode 2
  bool operator==(const WhiteBalanceCommand&) const = default;
};

// The dialog's choices: a mode outside 0 to 2 counts as 0.
inline constexpr NumberRange kWhiteBalanceModes{0, 2};
inline int KnownWhiteBalanceMode(int mode) { return kWhiteBalanceModes.Contains(mode) ? mode : 0; }

// 指定白平衡$#,t=56,WB=2,Clr=$001E8CB4 and the like, with the mode as the dialog knows it.
std::string WriteWhiteBalanceCommand(const WhiteBalanceCommand& command);

// A WB that is no integer throws CommandValueError, and so does a Clr that is not a colour
// when the mode uses it (any mode but 0 and 1); an unused Clr that is no colour reads as
// the default colour.
WhiteBalanceCommand ReadWhiteBalanceCommand(const OperationCommand& command);

}  // namespace zelu
