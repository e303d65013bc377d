// The inside of a run: what its threads share, and one picture taken through the command
// list (the heavy part, on any worker). Only the run loop, the turns and the executor
// context use it.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/batch/batch_info.h"
#include "engine/batch/executor.h"
#include "engine/batch/host_calls.h"
#include "engine/batch/ordered_writer.h"
#include "engine/batch/output_naming.h"
#include "engine/batch/picture_draft.h"
#include "engine/batch/pictures_in_work.h"
#include "engine/batch/run_options.h"
#include "engine/batch/run_schedule.h"
#include "engine/batch/run_tally.h"
#include "engine/core/command_text.h"

namespace zelu {

// Everything the threads of one run share: what the run was given and its parts.
class RunShared {
 public:
  RunShared(const std::vector<std::string>& files, const std::vector<OperationCommand>& commands,
            const BatchInfo& info, RunHost& host, const OperationRegistry& registry,
            const RunOptions& options);

  const std::vector<std::string>& files;
  const std::vector<OperationCommand>& commands;  // parsed once for the run
  const BatchInfo& info;
  const std::string destination;  // ends with "/"; empty when saving beside the sources
  HostCalls host;
  const OperationRegistry& registry;
  const RunOptions& options;
  RunSchedule schedule;
  OrderedWriter writer;
  RunTally tally;
  PicturesInWork in_work;                   // which of them the host names
  std::atomic<bool> writes_stopped{false};  // no picture is written (a stop answer, an error)

  // An error that ends the run; the first one is reported.
  void Fail(const std::string& message, bool malformed);
  // Nothing more is started or written.
  void StopWriting();
  // The run stops, by a stop answer or error or because the host asks.
  bool StopSeen();
  void Progress(int percent) { host.Progress(percent); }
  void ShowMessage(const std::string& text);
  // The destination folder of one picture: the run's, or its subfolder below it.
  std::string DestinationOf(std::size_t index) const;

  RunSummary Summary();
};

// One picture in work: its bitmap, its source and what its commands leave for its turn.
class PictureRun {
 public:
  PictureRun(RunShared& shared, Bitmap& bitmap, RunState& state, std::size_t index,
             int start_number);

  // Loads the picture and runs the commands. An error of this picture ends it alone; only
  // a malformed command (CommandValueError) goes on to end the run.
  PictureDraft Process();

  Bitmap& bitmap();
  std::optional<UprightSize> shrunk_from() const { return shrunk_from_; }
  const std::string& source() const { return source_; }
  FileTime source_time() const { return draft_.source_time; }
  RunShared& shared() { return shared_; }
  RunState& state() { return state_; }

  // The planned output file (nothing checked); nothing once the run writes no more.
  std::optional<OutputFile> PlanOutput(std::string_view base_path, bool save_as_jpeg);
  // note: what the output had to leave out of the source (WriteResult::note).
  void Deposit(const OutputFile& planned, std::vector<std::uint8_t> bytes, bool keep_source_time,
               std::string note);
  void EncodingFailed(std::string reason);
  void Refuse(std::string reason) { draft_.refusal = std::move(reason); }

 private:
  void ProcessOnce();
  void RunCommand(const Operation& operation, const OperationCommand& command, int index);
  bool Load(std::string& failure);
  // Reads the picture unless it has been; thrown through the executor when it fails.
  struct LoadFailure {
    std::string reason;
  };
  void EnsureLoaded();

  RunShared& shared_;
  Bitmap& bitmap_;
  RunState& state_;
  std::size_t index_;
  int start_number_;
  const std::string& source_;
  std::optional<UprightSize> shrunk_from_;
  bool loaded_ = false;
  PictureDraft draft_;
};

}  // namespace zelu
