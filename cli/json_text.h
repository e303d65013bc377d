// Text as a JSON string, for the runner's machine-readable report.
#pragma once

#include <string>
#include <string_view>

namespace zelu::cli {

// The text in double quotes: quotes and backslashes escaped, control characters as
// \u00XX; every other byte (UTF-8 included) as it is.
std::string JsonString(std::string_view text);

}  // namespace zelu::cli
