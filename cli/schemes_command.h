// zelu-batch schemes: list the scheme menu.
#pragma once

#include <string>
#include <vector>

namespace zelu::cli {

// Arguments after "schemes"; returns the exit status.
int SchemesCommand(const std::vector<std::string>& arguments);

}  // namespace zelu::cli
