#include "engine/batch/run_loop.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/batch/picture_run.h"
#include "engine/core/rounding.h"
#include "engine/core/spare_cores.h"
#include "engine/core/translate.h"

namespace zelu {

namespace {

constexpr const char* kRunStartLabel = TrLater("当前正在进行：批量处理");

}  // namespace

int RunProgress(int picture_index, int command_index, int picture_count, int command_count) {
  const double value = command_index < 0
                           ? static_cast<double>(picture_index) * 100.0 / picture_count
                           : (static_cast<double>(command_count) * picture_index + command_index) *
                                 100.0 / (static_cast<double>(picture_count) * command_count);
  return static_cast<int>(RoundHalfEven(value));
}

namespace {

// A picture's work on one thread; an error that ends the run is reported and stops it.
PictureDraft WorkOn(RunShared& shared, Bitmap& bitmap, RunState& state, std::size_t index,
                    int start_number) {
  const auto started = std::chrono::steady_clock::now();
  PictureDraft draft;
  try {
    draft = PictureRun(shared, bitmap, state, index, start_number).Process();
  } catch (const CommandValueError& error) {
    shared.Fail(shared.files[index] + ": " + error.what(), true);
    draft.stopped = true;
  } catch (const std::exception& error) {
    shared.Fail(shared.files[index] + ": " + error.what(), false);
    draft.stopped = true;
  }
  draft.work_time = std::chrono::steady_clock::now() - started;
  return draft;
}

PictureResult Turn(RunShared& shared, std::size_t index, PictureDraft draft, Bitmap& bitmap,
                   RunState& state) {
  try {
    return shared.writer.TakeTurn(index, std::move(draft), bitmap, state);
  } catch (const CommandValueError& error) {
    shared.Fail(shared.files[index] + ": " + error.what(), true);
  } catch (const std::exception& error) {
    shared.Fail(shared.files[index] + ": " + error.what(), false);
  }
  return {PictureOutcome::kInterrupted, {}, {}};
}

// The picture's turn in list order, timed together with its work.
PictureResult TakeTurn(RunShared& shared, std::size_t index, PictureDraft draft, Bitmap& bitmap,
                       RunState& state) {
  const auto started = std::chrono::steady_clock::now();
  const auto work_time = draft.work_time;
  PictureResult result = Turn(shared, index, std::move(draft), bitmap, state);
  result.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                            work_time + (std::chrono::steady_clock::now() - started))
                            .count();
  return result;
}

void Record(RunShared& shared, std::size_t index, PictureResult result) {
  if (shared.options.on_result) shared.options.on_result(index, result);
  shared.tally.Record(index, std::move(result));
  shared.schedule.TurnDone(index);
}

// The turn of a picture (none when draft is empty: not reached) and its result given,
// under the front end's gate.
void GiveTurn(RunShared& shared, std::size_t index, std::optional<PictureDraft> draft,
              Bitmap& bitmap, RunState& state) {
  std::unique_lock<std::timed_mutex> gate;
  if (shared.options.turn_gate != nullptr) gate = std::unique_lock(*shared.options.turn_gate);
  Record(shared, index,
         draft ? TakeTurn(shared, index, std::move(*draft), bitmap, state) : PictureResult{});
}

}  // namespace

std::vector<OperationCommand> ParseCommands(const std::vector<std::string>& lines) {
  std::vector<OperationCommand> commands;
  commands.reserve(lines.size());
  for (const std::string& line : lines) commands.emplace_back(line);
  return commands;
}

RunSummary RunBatch(const std::vector<std::string>& files, const std::vector<std::string>& commands,
                    const BatchInfo& info, RunHost& host, const OperationRegistry& registry,
                    const RunOptions& options) {
  return RunParsedBatch(files, ParseCommands(commands), info, host, registry, options);
}

RunSummary RunParsedBatch(const std::vector<std::string>& files,
                          const std::vector<OperationCommand>& commands, const BatchInfo& info,
                          RunHost& host, const OperationRegistry& registry,
                          const RunOptions& options) {
  RunShared shared(files, commands, info, host, registry, options);
  host.RunStarted(static_cast<int>(commands.size()), static_cast<int>(files.size()));
  host.SetCurrentAction(Tr(kRunStartLabel));

  // The thread that runs RunBatch gives the pictures their turns, in list order. Cores
  // asked for but without a picture, and those of workers that run out of pictures, are
  // offered to the work on the remaining pictures.
  Bitmap bitmap;
  RunState state;
  const int jobs = std::clamp(options.jobs, 1, std::max(1, static_cast<int>(files.size())));
  const int offered = std::max(1, options.jobs) - 1;
  OfferSpareCores(std::max(1, options.jobs) - jobs);
  if (jobs == 1) {
    for (std::size_t index = 0; index < files.size(); ++index) {
      std::optional<PictureDraft> draft;
      if (!shared.StopSeen()) draft = WorkOn(shared, bitmap, state, index, static_cast<int>(index));
      GiveTurn(shared, index, std::move(draft), bitmap, state);
    }
  } else {
    // Workers do the heavy part of each picture, largest first within a window, and leave
    // the encoded result for its turn; none waits for an earlier picture to be written.
    auto worker = [&shared] {
      Bitmap worker_bitmap;
      RunState worker_state;
      while (const std::optional<RunSchedule::Taken> taken = shared.schedule.TakeNext())
        shared.schedule.Deposit(taken->index, WorkOn(shared, worker_bitmap, worker_state,
                                                     taken->index, taken->start_number));
      OfferSpareCores(1);
    };
    std::vector<std::jthread> workers;
    for (int j = 0; j < jobs; ++j) workers.emplace_back(worker);
    for (std::size_t index = 0; index < files.size(); ++index) {
      GiveTurn(shared, index, shared.schedule.AwaitDraft(index), bitmap, state);
    }
  }
  // Every worker has offered its core by now; one of them stands for the turns' thread.
  WithdrawSpareCores(jobs == 1 ? offered : offered + 1);
  RunSummary summary = shared.Summary();
  host.RunFinished();
  return summary;
}

}  // namespace zelu
