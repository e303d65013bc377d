// The batch run: every picture of the list is loaded, changed by every command in order
// and saved by the last one. Several pictures may be in work at once; names, questions and
// files come out as in a run of one picture after the other.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_info.h"
#include "batch/executor.h"
#include "batch/run_host.h"

namespace zelu {

struct RunOptions {
  int jobs = 1;  // pictures in work at once
};

struct RunSummary {
  int pictures = 0;
  int saved = 0;
  int skipped = 0;       // by an overwrite answer
  int load_failed = 0;
  int save_failed = 0;
  int not_reached = 0;   // not started because the run stopped
  bool stopped = false;
  std::string error;     // an executor's error that ended the run
  bool malformed_command = false;  // that error was a value that is not a number
  std::vector<std::string> failed_files;
};

// Progress after command command_index of picture picture_index; command_index -1 gives
// the value shown when the picture starts. Nearest integer, a half to the even neighbour.
int RunProgress(int picture_index, int command_index, int picture_count, int command_count);

RunSummary RunBatch(const std::vector<std::string>& files,
                    const std::vector<std::string>& commands, const BatchInfo& info,
                    RunHost& host, const ExecutorRegistry& registry,
                    const RunOptions& options = {});

}  // namespace zelu
