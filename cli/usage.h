// The usage texts of zelu-batch: one per subcommand, all of them for --help. They are
// shown translated (Tr).
#pragma once

#include <string_view>

namespace zelu::cli {

extern const char* const kRunUsage;
extern const char* const kRenameUsage;
extern const char* const kTokensUsage;
extern const char* const kSchemesUsage;
extern const char* const kExitStatusUsage;

// The usage of one subcommand ("run", …), or of all of them for an empty name; null for an
// unknown name.
const char* SubcommandUsage(std::string_view name);

}  // namespace zelu::cli
