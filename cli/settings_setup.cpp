#include "settings_setup.h"

#include <cstdio>

namespace zelu::cli {

void ReportDefaultSettings(const StartUpResult& start, std::string_view command) {
  if (!start.settings_problem) return;
  std::fprintf(stderr, "zelu-batch %.*s: %s; using the default settings\n",
               static_cast<int>(command.size()), command.data(), start.settings_problem->c_str());
}

}  // namespace zelu::cli
