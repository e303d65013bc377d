// The runner's report for programs (--json): one JSON object a line on standard output.
#pragma once

#include <string>
#include <vector>

#include "engine/batch/run_loop.h"

namespace zelu::cli {

// An object per file in list order (source, output, outcome, reason), then the counts of
// the summary and the exit status.
void PrintJsonReport(const std::vector<std::string>& files, const RunSummary& summary,
                     int exit_status);

}  // namespace zelu::cli
