// The operation codes for --help, from the catalogue: each code, what it does and its keys.
#pragma once

#include <string>

namespace zelu::cli {

// Translated.
std::string CodeTableUsage();

}  // namespace zelu::cli
