// The usage texts of zelu-batch: one per subcommand, all of them for --help.
#pragma once

#include <string_view>

namespace zelu::cli {

extern const char kRunUsage[];
extern const char kRenameUsage[];
extern const char kTokensUsage[];
extern const char kSchemesUsage[];
extern const char kExitStatusUsage[];

// The usage of one subcommand ("run", …), or of all of them for an empty name; null for an
// unknown name.
const char* SubcommandUsage(std::string_view name);

}  // namespace zelu::cli
