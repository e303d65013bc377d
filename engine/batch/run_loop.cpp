#include "batch/run_loop.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "batch/picture_run.h"
#include "core/rounding.h"

namespace zelu {

namespace {

constexpr std::string_view kRunStartLabel = "当前正在进行：批量处理";

}  // namespace

int RunProgress(int picture_index, int command_index, int picture_count, int command_count) {
  const double value = command_index < 0
                           ? static_cast<double>(picture_index) * 100.0 / picture_count
                           : (static_cast<double>(command_count) * picture_index + command_index) *
                                 100.0 / (static_cast<double>(picture_count) * command_count);
  return static_cast<int>(RoundHalfEven(value));
}

RunSummary RunBatch(const std::vector<std::string>& files, const std::vector<std::string>& commands,
                    const BatchInfo& info, RunHost& host, const OperationRegistry& registry,
                    const RunOptions& options) {
  RunShared shared(files, commands, info, host, registry, options);
  host.RunStarted(static_cast<int>(commands.size()), static_cast<int>(files.size()));
  host.SetCurrentAction(std::string(kRunStartLabel));

  auto worker = [&shared] {
    Bitmap bitmap;
    RunState state;
    while (true) {
      const std::size_t index = shared.next_picture.fetch_add(1);
      if (index >= shared.files.size()) break;
      PictureResult result;
      if (!shared.StopSeen()) {
        try {
          PictureRun picture(shared, bitmap, state, index);
          result = picture.Process();
        } catch (const CommandValueError& error) {
          shared.Fail(shared.files[index] + ": " + error.what(), true);
        } catch (const std::exception& error) {
          shared.Fail(shared.files[index] + ": " + error.what(), false);
        }
      }
      shared.MarkFinished(index, std::move(result));
    }
  };

  const int jobs = std::clamp(options.jobs, 1, std::max(1, static_cast<int>(files.size())));
  if (jobs == 1) {
    worker();
  } else {
    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs; ++j) workers.emplace_back(worker);
  }

  RunSummary summary;
  summary.pictures = static_cast<int>(files.size());
  summary.stopped = shared.stop.load();
  summary.error = shared.error;
  summary.malformed_command = shared.malformed_command;
  for (const PictureResult& result : shared.results) {
    switch (result.outcome) {
      case PictureOutcome::kSaved:
        ++summary.saved;
        break;
      case PictureOutcome::kSkipped:
        ++summary.skipped;
        break;
      case PictureOutcome::kLoadFailed:
        ++summary.load_failed;
        break;
      case PictureOutcome::kFailed:
        ++summary.failed;
        break;
      case PictureOutcome::kSaveFailed:
        ++summary.save_failed;
        break;
      case PictureOutcome::kNotSaved:
        ++summary.not_saved;
        break;
      case PictureOutcome::kNotReached:
        ++summary.not_reached;
        break;
      case PictureOutcome::kInterrupted:
        ++summary.interrupted;
        break;
    }
  }
  summary.results = std::move(shared.results);
  summary.remembered_answer = shared.overwrite.remembered;
  host.RunFinished();
  return summary;
}

}  // namespace zelu
