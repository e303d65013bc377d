/*
 * Prints the scheme menu of the settings folder on standard output, one entry a line, and answers
 * a bad argument or an unusable folder on stderr with status 2.
 */
#include "schemes_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/translate.h"
#include "engine/schemes/scheme_folder.h"
#include "engine/startup/start_up.h"

namespace zelu::cli {
namespace {

// The menu's separator entry is a bare "-"; a line reads better on a terminal.
constexpr const char* kSeparatorLine = "----------";

}  // namespace

int SchemesCommand(const std::vector<std::string>& arguments) {
  std::string settings_option;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // As the last word --settings has no value and is reported as an unknown argument.
    if (arguments[i] == "--settings" && i + 1 < arguments.size()) {
      settings_option = arguments[++i];
    } else {
      std::fprintf(stderr, "zelu-batch schemes: %s\n",
                   Format(Tr("unknown argument %s"), arguments[i].c_str()).c_str());
      return 2;
    }
  }
  const StartUpResult start = StartUp(SettingsSources::Environment(settings_option));
  const std::optional<SettingsFolder>& settings = start.folder;
  if (!settings) {
    std::fprintf(stderr, "zelu-batch schemes: %s\n", Tr("no settings folder (HOME is not set)"));
    return 2;
  }
  // Asked before listing, so a folder that cannot be used is not taken for an empty menu.
  if (const std::optional<std::string> problem = SettingsFolderProblem(*settings)) {
    std::fprintf(stderr, "zelu-batch schemes: %s\n", problem->c_str());
    return 2;
  }
  // The entries come from the same folder in which "run -s" looks up a name.
  for (const std::string& entry : SchemeMenuEntries(settings->SchemeFolder()))
    std::printf("%s\n", entry == kMenuSeparator ? kSeparatorLine : entry.c_str());
  return 0;
}

}  // namespace zelu::cli
