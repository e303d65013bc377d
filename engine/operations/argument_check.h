// The runner's check of each command's keys against its catalogue row, made before any
// picture is read: a missing key, a word where a number goes or a number out of its range
// would otherwise fail (or do something unmeant) on every picture of the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/command_text.h"

namespace zelu {

// The message that refuses the run, or nothing. lines are the texts commands were parsed
// from; commands whose code has no row are left to the unknown-code check.
std::optional<std::string> ArgumentProblem(const std::vector<std::string>& lines,
                                           const std::vector<OperationCommand>& commands);

}  // namespace zelu
