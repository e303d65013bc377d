// How the commands report settings that start-up could not use.
#pragma once

#include <string_view>

#include "engine/startup/start_up.h"

namespace zelu::cli {

// When the settings folder or Zelu2.ini cannot be used, says so under the command's name
// on stderr: the command goes on with the default settings.
void ReportDefaultSettings(const StartUpResult& start, std::string_view command);

}  // namespace zelu::cli
