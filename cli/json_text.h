// Text as a JSON string, for the runner's machine-readable report.
#pragma once

#include <string>
#include <string_view>

namespace zelu::cli {

// The text in double quotes: quotes and backslashes escaped, control characters as
// \u00XX, well-formed UTF-8 as it is. A byte that is not part of well-formed UTF-8 (a
// file name in another encoding) becomes the lone surrogate \udcXX, as Python's
// "surrogateescape" decodes it, so the line stays valid and the bytes can be recovered.
std::string JsonString(std::string_view text);

}  // namespace zelu::cli
