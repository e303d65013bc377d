// The command of a one-click enhancement (codes 31 to 38, 51 to 55 and 57): the code
// alone, no keys, so there is nothing to read back but the code.
#pragma once

#include <string>

#include "engine/operations/operation_code.h"

namespace zelu {

// "t=31" for the automatic sharpening, and so on.
inline std::string WriteEnhancementCommand(OperationCode code) { return CommandStart(code); }

}  // namespace zelu
