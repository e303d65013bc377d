// The inside of a run: what its workers share, and one picture taken through the command
// list. Only the run loop and the executor context use it.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_info.h"
#include "batch/executor.h"
#include "batch/output_naming.h"
#include "batch/run_host.h"
#include "batch/run_loop.h"

namespace zelu {

// Everything the workers of one run share. Host calls are serialised by host_mutex.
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
  OverwriteState overwrite;  // guarded by host_mutex

  std::atomic<std::size_t> next_picture{0};
  std::atomic<bool> stop{false};

  std::mutex host_mutex;
  int last_progress = -1;

  std::mutex turn_mutex;
  std::condition_variable turn_changed;
  std::size_t finished_prefix = 0;  // every picture below this index is finished
  std::vector<PictureResult> results;
  std::vector<bool> finished;

  std::mutex error_mutex;
  std::string error;
  bool malformed_command = false;

  // An error that ends the run; the first one is reported.
  void Fail(const std::string& message, bool malformed);
  bool StopSeen();
  void Progress(int percent);
  void ShowMessage(const std::string& text);
  void WaitForTurn(std::size_t index);
  void MarkFinished(std::size_t index, PictureResult result);
  // The destination folder of one picture: the run's, or its subfolder below it.
  std::string DestinationOf(std::size_t index) const;
};

// Identity of a file's current content, to see whether an earlier picture's output
// replaced a later picture's source after that source was loaded.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  long long mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// One picture in work: its bitmap, its source and how it ended.
class PictureRun {
 public:
  PictureRun(RunShared& shared, Bitmap& bitmap, RunState& state, std::size_t index);

  // A failure of this picture ends it alone; only a malformed command (CommandValueError)
  // goes on to end the run.
  PictureResult Process();

  Bitmap& bitmap() { return bitmap_; }
  std::optional<UprightSize> shrunk_from() const { return shrunk_from_; }
  const std::string& source() const { return source_; }
  FileTime source_time() const { return source_time_; }
  RunShared& shared() { return shared_; }
  RunState& state() { return state_; }

  // The naming step for this picture; with check, at its turn (see ExecutorContext).
  OutputName NameOutput(std::string_view base_path, bool save_as_jpeg, bool check);
  void RecordWrite(const OutputFile& output, const WriteResult& written);
  void Refuse(std::string reason) { refusal_ = std::move(reason); }

 private:
  void Reset();
  bool SourceUnchangedAtTurn();
  void ProcessOnce();
  void RunCommand(const Operation& operation, const OperationCommand& command, int index);
  bool Load(std::string& failure);

  RunShared& shared_;
  Bitmap& bitmap_;
  RunState& state_;
  std::size_t index_;
  const std::string& source_;
  std::string destination_;
  FileTime source_time_{};
  FileIdentity loaded_identity_;
  std::optional<UprightSize> shrunk_from_;
  bool holding_turn_ = false;
  PictureResult result_;
  std::string refusal_;  // why the picture may end unsaved
};

}  // namespace zelu
