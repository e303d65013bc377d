// zelu-batch run: apply commands to pictures.
#pragma once

#include <string>
#include <vector>

namespace zelu::cli {

// Arguments after "run"; returns the exit status.
int RunCommand(const std::vector<std::string>& arguments);

}  // namespace zelu::cli
