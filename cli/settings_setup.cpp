/*
 * Prints the settings problem found at start-up, if any, and lets the caller go on.
 */
#include "settings_setup.h"

#include <cstdio>

#include "engine/core/translate.h"

namespace zelu::cli {

void ReportDefaultSettings(const StartUpResult& start, std::string_view command) {
  if (!start.settings_problem) return;
  // The length is passed because a string_view need not end in a null.
  std::fprintf(
      stderr, "zelu-batch %.*s: %s\n", static_cast<int>(command.size()), command.data(),
      Format(Tr("%s; using the default settings"), start.settings_problem->c_str()).c_str());
}

}  // namespace zelu::cli
