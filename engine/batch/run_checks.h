// What a front end checks before a run starts. Each check gives the message that refuses
// the run, or nothing when the run may start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/batch/executor.h"
#include "engine/core/command_text.h"

namespace zelu {

// A command whose code no operation handles would save nothing; a blank line is a command
// that does nothing and passes. lines are the command texts that commands were parsed
// from, for the message.
std::optional<std::string> UnknownCodeProblem(const std::vector<std::string>& lines,
                                              const std::vector<OperationCommand>& commands,
                                              const OperationRegistry& registry);

// The destination folder must exist, or be made now, and take new files.
std::optional<std::string> DestinationProblem(const std::string& folder);

}  // namespace zelu
