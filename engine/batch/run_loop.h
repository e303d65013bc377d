// The batch run: every picture of the list is loaded, changed by every command in order
// and saved by the last one. Several pictures may be in work at once; names, questions and
// files come out as in a run of one picture after the other.
#pragma once

#include <string>
#include <vector>

#include "engine/batch/batch_info.h"
#include "engine/batch/executor.h"
#include "engine/batch/run_host.h"
#include "engine/batch/run_options.h"
#include "engine/core/command_text.h"

namespace zelu {

// Progress after command command_index of picture picture_index; command_index -1 gives
// the value shown when the picture starts. Nearest integer, a half to the even neighbour.
int RunProgress(int picture_index, int command_index, int picture_count, int command_count);

// The command lines parsed, once for a run.
std::vector<OperationCommand> ParseCommands(const std::vector<std::string>& lines);

// Runs the commands over the files on options.jobs worker threads (the calling thread
// when 1) and returns when every picture is done or the run has stopped. The host is called
// as run_host.h says.
RunSummary RunParsedBatch(const std::vector<std::string>& files,
                          const std::vector<OperationCommand>& commands, const BatchInfo& info,
                          RunHost& host, const OperationRegistry& registry,
                          const RunOptions& options = {});
// As RunParsedBatch, for command lines not parsed yet.
RunSummary RunBatch(const std::vector<std::string>& files, const std::vector<std::string>& commands,
                    const BatchInfo& info, RunHost& host, const OperationRegistry& registry,
                    const RunOptions& options = {});

}  // namespace zelu
