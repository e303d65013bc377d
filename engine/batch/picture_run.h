// The inside of a run: what its threads share, one picture taken through the command list
// (the heavy part, on any worker), and the picture's turn (naming, the overwrite question
// and the write, in list order). Only the run loop and the executor context use it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/batch/batch_info.h"
#include "engine/batch/executor.h"
#include "engine/batch/output_naming.h"
#include "engine/batch/run_host.h"
#include "engine/batch/run_loop.h"

namespace zelu {

// Identity of a file's current content, to see whether an earlier picture's output
// replaced a later picture's source after that source was loaded.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  long long mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The encoded picture of a last command, waiting for its turn to be named and written.
struct PendingOutput {
  OutputFile planned;
  std::vector<std::uint8_t> bytes;
  bool keep_source_time = false;
};

// A picture whose commands have run: what is left for its turn.
struct PictureDraft {
  PictureResult result;  // kNotReached while nothing is decided
  std::optional<PendingOutput> output;
  bool stopped = false;  // the commands were cut short by a stop
  std::string refusal;   // why the picture may end unsaved
  FileIdentity loaded;   // the source as it was read
  FileTime source_time{};
  std::chrono::steady_clock::duration work_time{};  // reading, changing and encoding
};

class PictureRun;

// Everything the threads of one run share. Host calls are serialised by host_mutex.
class RunShared {
 public:
  RunShared(const std::vector<std::string>& files, const std::vector<std::string>& commands,
            const BatchInfo& info, RunHost& host, const OperationRegistry& registry,
            const RunOptions& options);

  const std::vector<std::string>& files;
  std::vector<OperationCommand> commands;  // parsed once for the run
  const BatchInfo& info;
  std::string destination;  // ends with "/"; empty when saving beside the sources
  RunHost& host;
  const OperationRegistry& registry;
  const RunOptions& options;

  std::atomic<bool> stop{false};            // no picture is started or continued
  std::atomic<bool> writes_stopped{false};  // no picture is written (a stop answer, an error)
  std::mutex host_mutex;

  // An error that ends the run; the first one is reported.
  void Fail(const std::string& message, bool malformed);
  void RequestStop();
  bool StopSeen();
  void Progress(int percent);
  void ShowMessage(const std::string& text);
  // The destination folder of one picture: the run's, or its subfolder below it.
  std::string DestinationOf(std::size_t index) const;

  // Scheduling for workers running in parallel: the next picture to work on, largest first
  // among the next pictures of the list, never more than a window ahead of the turns;
  // nothing when all are taken or the run stops. Its start number orders the progress.
  struct Taken {
    std::size_t index;
    int start_number;
  };
  std::optional<Taken> TakeNext();
  void Deposit(std::size_t index, PictureDraft draft);
  // For the thread that gives pictures their turns: the draft of picture index once it is
  // there, or nothing when it will never be worked on (the run stopped first).
  std::optional<PictureDraft> AwaitDraft(std::size_t index);

  // The picture's turn: a draft whose source has been replaced meanwhile is done again
  // (with bitmap and state), then its output is named (asking the host when needed),
  // written and counted.
  PictureResult TakeTurn(std::size_t index, PictureDraft draft, Bitmap& bitmap, RunState& state);
  void Record(std::size_t index, PictureResult result);

  RunSummary Summary();

 private:
  std::size_t Window() const;

  OverwriteState overwrite_;  // used by the turns only
  int last_progress_ = -1;
  std::atomic<int> started_{0};

  std::mutex schedule_mutex_;
  std::condition_variable schedule_changed_;
  std::vector<std::uint64_t> file_sizes_;
  std::vector<bool> taken_;
  std::vector<std::optional<PictureDraft>> drafts_;
  std::size_t turns_done_ = 0;
  std::uint64_t pending_bytes_ = 0;

  std::vector<PictureResult> results_;
  std::mutex error_mutex_;
  std::string error_;
  bool malformed_command_ = false;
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
  void Deposit(const OutputFile& planned, std::vector<std::uint8_t> bytes, bool keep_source_time);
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
