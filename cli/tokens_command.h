// zelu-batch tokens: print a template with its tokens expanded for each file.
#pragma once

#include <string>
#include <vector>

namespace zelu::cli {

// Arguments after "tokens"; returns the exit status.
int TokensCommand(const std::vector<std::string>& arguments);

}  // namespace zelu::cli
