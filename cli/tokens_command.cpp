#include "tokens_command.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/translate.h"
#include "engine/metadata/template_tokens.h"
#include "engine/rename/file_name_rules.h"
#include "engine/rename/rename_settings.h"
#include "usage.h"

namespace zelu::cli {

// Each file is expanded with its name as the source name and its position (from 1) as
// the number, written with the rename's default digit count.
int TokensCommand(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) {
    std::fprintf(stderr, "%s\n%s", Tr("usage:"), Tr(kTokensUsage));
    return 2;
  }
  int status = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& path = arguments[i];
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      std::fprintf(stderr, "zelu-batch tokens: %s\n",
                   Format(Tr("%s: no such file"), path.c_str()).c_str());
      status = 1;
      continue;
    }
    const std::string text =
        ExpandTemplateTokens(arguments[0], path, SourceName(path), static_cast<long long>(i),
                             RenameSettings().custom_digits, nullptr);
    std::printf("%s\n", text.c_str());
  }
  return status;
}

}  // namespace zelu::cli
