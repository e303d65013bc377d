#include "batch/run_loop.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "batch/operation_labels.h"
#include "core/file_functions.h"
#include "core/rounding.h"
#include "formats/jpeg_size_limiter.h"
#include "formats/picture_loader.h"
#include "formats/picture_writer.h"
#include "formats/quality_mapping.h"

namespace zelu {

namespace {

// Identity of a file's current content, to see whether an earlier picture's output
// replaced a later picture's source after that source was loaded.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  long long mtime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

// Thrown when a picture has to be done again from its source (see FileIdentity).
struct RestartPicture {};

// Text and watermark problems (a bad field, a missing font) spoil their own command only.
bool FailureSpoilsCommandOnly(int code) { return code == 4 || code == 5; }

std::string CommandFailureText(int code, const std::string& what) {
  return (code == 4 ? "the text could not be added: " : "the watermark could not be added: ") +
         what;
}

}  // namespace

// Everything the workers of one run share.
class RunShared {
 public:
  RunShared(const std::vector<std::string>& files, const std::vector<std::string>& commands,
            const BatchInfo& info, RunHost& host, const ExecutorRegistry& registry)
      : files(files),
        commands(commands),
        info(info),
        host(host),
        registry(registry),
        results(files.size()),
        finished(files.size(), false) {
    destination = info.save_to_type == 1 ? std::string() : AddTrailingSeparator(info.save_to);
  }

  const std::vector<std::string>& files;
  const std::vector<std::string>& commands;
  const BatchInfo& info;
  std::string destination;
  RunHost& host;
  const ExecutorRegistry& registry;

  std::atomic<std::size_t> next_picture{0};
  std::atomic<bool> stop{false};

  std::mutex host_mutex;  // host calls come from several workers
  int last_progress = -1;

  std::mutex turn_mutex;
  std::condition_variable turn_changed;
  std::size_t finished_prefix = 0;  // every picture below this index is finished
  std::vector<PictureResult> results;
  std::vector<bool> finished;

  std::mutex error_mutex;
  std::string error;
  bool malformed_command = false;

  // An executor's error ends the run; the first one is reported.
  void Fail(const std::string& message, bool malformed) {
    {
      std::lock_guard lock(error_mutex);
      if (error.empty()) {
        error = message;
        malformed_command = malformed;
      }
    }
    stop.store(true);
  }

  bool StopSeen() {
    if (stop.load()) return true;
    std::lock_guard lock(host_mutex);
    if (host.StopRequested()) stop.store(true);
    return stop.load();
  }

  void Progress(int percent) {
    std::lock_guard lock(host_mutex);
    // Pictures in parallel finish out of order; the display only moves forward.
    if (percent < last_progress) return;
    last_progress = percent;
    host.SetProgress(percent);
  }

  void WaitForTurn(std::size_t index) {
    std::unique_lock lock(turn_mutex);
    turn_changed.wait(lock, [&] { return finished_prefix >= index; });
  }

  void ShowMessage(const std::string& text) {
    std::lock_guard lock(host_mutex);
    host.ShowMessage(text);
  }

  void MarkFinished(std::size_t index, PictureResult result) {
    {
      std::lock_guard lock(turn_mutex);
      results[index] = std::move(result);
      finished[index] = true;
      while (finished_prefix < finished.size() && finished[finished_prefix]) ++finished_prefix;
    }
    turn_changed.notify_all();
  }
};

// One picture in work: its bitmap, its source and how it ended.
class PictureRun {
 public:
  PictureRun(RunShared& shared, Bitmap& bitmap, RunState& state, std::size_t index,
             std::string destination)
      : shared_(shared),
        bitmap_(bitmap),
        state_(state),
        index_(index),
        source_(shared.files[index]),
        destination_(std::move(destination)) {}

  // A failure of this picture ends it alone; only a malformed command (CommandValueError)
  // goes on to end the run.
  PictureResult Process() {
    while (true) {
      try {
        ProcessOnce();
      } catch (const RestartPicture&) {
        Reset();
        continue;
      } catch (const CommandValueError&) {
        throw;
      } catch (const std::bad_alloc&) {
        result_ = {PictureOutcome::kFailed, "out of memory", {}};
      } catch (const std::exception& error) {
        result_ = {PictureOutcome::kFailed, error.what(), {}};
      }
      // An end reached without naming an output (a failed load, an error, nothing saved)
      // stands only if no earlier output has replaced the source meanwhile.
      if (SourceUnchangedAtTurn()) break;
      Reset();
    }
    if (result_.outcome == PictureOutcome::kNotReached) {
      result_ = shared_.stop.load()
                    ? PictureResult{PictureOutcome::kInterrupted, {}, {}}
                    : PictureResult{PictureOutcome::kNotSaved,
                                    refusal_.empty() ? "the commands saved nothing" : refusal_, {}};
    }
    return std::move(result_);
  }

  Bitmap& bitmap() { return bitmap_; }
  std::optional<UprightSize> shrunk_from() const { return shrunk_from_; }
  const std::string& source() const { return source_; }
  FileTime source_time() const { return source_time_; }
  RunShared& shared() { return shared_; }
  RunState& state() { return state_; }

  OutputName NameOutput(std::string_view base_path, bool save_as_jpeg, bool check) {
    if (check && !SourceUnchangedAtTurn()) throw RestartPicture{};
    // A stop answered for an earlier picture ends this one unsaved, as if never reached.
    if (check && shared_.stop.load()) return {OutputName::kStop, {}};
    OutputName name;
    {
      std::lock_guard lock(shared_.host_mutex);
      name = zelu::NameOutput(base_path, shared_.info, destination_, save_as_jpeg, check,
                              shared_.host);
    }
    if (name.kind == OutputName::kSkip) result_.outcome = PictureOutcome::kSkipped;
    if (name.kind == OutputName::kPath && check && destination_ != shared_.destination) {
      std::error_code error;
      std::filesystem::create_directories(destination_, error);
    }
    return name;
  }

  void RecordWrite(const std::string& output_path, const WriteResult& written) {
    result_ = written ? PictureResult{PictureOutcome::kSaved, {}, output_path}
                      : PictureResult{PictureOutcome::kSaveFailed, written.reason, {}};
  }

  void Refuse(std::string reason) { refusal_ = std::move(reason); }

 private:
  void Reset() {
    result_ = {};
    refusal_.clear();
  }

  // Waits until every earlier picture is finished (once); then false when the source is
  // no longer the file that was loaded.
  bool SourceUnchangedAtTurn() {
    if (holding_turn_) return true;
    shared_.WaitForTurn(index_);
    holding_turn_ = true;
    return IdentityOf(source_) == loaded_identity_;
  }

  void ProcessOnce() {
    {
      std::lock_guard lock(shared_.host_mutex);
      shared_.host.SetCurrentFile(source_);
    }
    const int picture_count = static_cast<int>(shared_.files.size());
    const int command_count = static_cast<int>(shared_.commands.size());
    shared_.Progress(RunProgress(static_cast<int>(index_), -1, picture_count, command_count));
    loaded_identity_ = IdentityOf(source_);
    // The one stat of the source gives its age too; a vanished file fails to load anyway.
    source_time_ = loaded_identity_.size < 0
                       ? std::chrono::system_clock::now()
                       : FileTime(std::chrono::duration_cast<FileTime::duration>(
                             std::chrono::nanoseconds(loaded_identity_.mtime_ns)));
    std::string load_failure;
    if (!Load(load_failure)) {
      result_ = {PictureOutcome::kLoadFailed, std::move(load_failure), {}};
      return;
    }

    OperationCommand command;
    for (int i = 0; i < command_count && !shared_.StopSeen(); ++i) {
      if (i > 0) shrunk_from_.reset();
      command.Parse(shared_.commands[i]);
      const int code = command.Code();
      const bool is_last = IsLastCommand(static_cast<std::size_t>(i), shared_.commands.size());
      if (const Executor* executor = shared_.registry.Find(code)) {
        {
          std::lock_guard lock(shared_.host_mutex);
          shared_.host.SetCurrentAction(std::string(OperationLabel(code)));
        }
        ExecutorContext context(*this, code, i == 0);
        if (FailureSpoilsCommandOnly(code)) {
          try {
            (*executor)(context, command, is_last);
          } catch (const RestartPicture&) {
            throw;
          } catch (const std::bad_alloc&) {
            SpoilCommand(code, "out of memory");
          } catch (const std::exception& error) {
            SpoilCommand(code, error.what());
          }
        } else {
          (*executor)(context, command, is_last);
        }
      }
      shared_.Progress(RunProgress(static_cast<int>(index_), i, picture_count, command_count));
    }
  }

  // The picture goes on with the next command; the user hears why this one did nothing.
  void SpoilCommand(int code, const std::string& what) {
    refusal_ = CommandFailureText(code, what);
    shared_.ShowMessage(source_ + ": " + refusal_);
  }

  // Reads the source; smaller when the first command's operation allows it.
  bool Load(std::string& failure) {
    shrunk_from_.reset();
    const LoadScale* scale = nullptr;
    OperationCommand first;
    if (shared_.info.shrink_on_load && !shared_.commands.empty()) {
      first.Parse(shared_.commands.front());
      scale = shared_.registry.FindLoadScale(first.Code());
    }
    if (scale == nullptr) return LoadPicture(bitmap_, source_, 1, &failure);
    JpegShrink shrink;
    shrink.choose_eighths = [&](UprightSize full) { return (*scale)(first, full); };
    if (!LoadPictureShrunk(bitmap_, source_, shrink, &failure)) return false;
    if (shrink.full_size != UprightSize{bitmap_.width(), bitmap_.height()})
      shrunk_from_ = shrink.full_size;
    return true;
  }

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

Bitmap& ExecutorContext::bitmap() { return picture_.bitmap(); }
std::optional<UprightSize> ExecutorContext::shrunk_from() const { return picture_.shrunk_from(); }
const std::string& ExecutorContext::source_path() const { return picture_.source(); }
FileTime ExecutorContext::source_time() const { return picture_.source_time(); }
const BatchInfo& ExecutorContext::info() const { return picture_.shared().info; }
RunState& ExecutorContext::run_state() { return picture_.state(); }

void ExecutorContext::ShowMessage(const std::string& text) { picture_.shared().ShowMessage(text); }

WriterSettings ExecutorContext::writer_settings() const {
  WriterSettings settings;
  settings.software_text = info().exif_software;
  RunShared* shared = &picture_.shared();
  // The writer is called outside the host lock, so its message may take the lock.
  settings.show_message = [shared](const std::string& text) { shared->ShowMessage(text); };
  return settings;
}

OutputName ExecutorContext::NameOutput(bool save_as_jpeg, bool check) {
  return picture_.NameOutput(source_path(), save_as_jpeg, check);
}

OutputName ExecutorContext::NameOutputFor(std::string_view base_path, bool save_as_jpeg,
                                          bool check) {
  return picture_.NameOutput(base_path, save_as_jpeg, check);
}

bool ExecutorContext::Finish(bool is_last) {
  const OutputName name = NameOutput(info().save_to_jpeg, is_last);
  if (name.kind == OutputName::kSkip) return true;
  if (name.kind == OutputName::kStop) {
    RequestStop();
    return true;
  }
  return Save(name.path, is_last);
}

bool ExecutorContext::Save(const std::string& output_path, bool is_last) {
  if (!is_last) return true;
  const std::string exif_source = info().save_exif ? source_path() : std::string();
  const WriteResult written =
      WritePicture(bitmap(), output_path, LevelToParameter(output_path, info().save_quality),
                   exif_source, writer_settings());
  if (written) AfterSave(output_path);
  RecordWrite(output_path, written);
  return written.ok;
}

bool ExecutorContext::SaveWithinLimit(const std::string& output_path, bool is_last,
                                      int lowest_quality, int limit_kb) {
  if (!is_last) return true;
  const std::string exif_source = info().save_exif ? source_path() : std::string();
  WriterSettings settings = writer_settings();
  settings.x_resolution = settings.y_resolution = 72;
  const WriteResult written = WriteJpegWithinLimit(
      bitmap(), output_path, LevelToParameter(output_path, info().save_quality),
      info().compress_func, lowest_quality, limit_kb, exif_source, settings);
  if (written) AfterSave(output_path);
  RecordWrite(output_path, written);
  return written.ok;
}

void ExecutorContext::AfterSave(const std::string& output_path) {
  if (info().keep_update_time) SetFileDate(output_path, source_time());
}

void ExecutorContext::RecordWrite(const std::string& output_path, const WriteResult& written) {
  picture_.RecordWrite(output_path, written);
}

void ExecutorContext::Refuse(std::string reason) { picture_.Refuse(std::move(reason)); }

void ExecutorContext::RequestStop() { picture_.shared().stop.store(true); }

namespace {

// The destination folder of one picture: the run's, or its subfolder below it.
std::string DestinationOf(const RunShared& shared, const RunOptions& options, std::size_t index) {
  if (shared.destination.empty() || index >= options.output_subfolders.size() ||
      options.output_subfolders[index].empty())
    return shared.destination;
  return AddTrailingSeparator(shared.destination + options.output_subfolders[index]);
}

}  // namespace

int RunProgress(int picture_index, int command_index, int picture_count, int command_count) {
  const double value = command_index < 0
                           ? static_cast<double>(picture_index) * 100.0 / picture_count
                           : (static_cast<double>(command_count) * picture_index + command_index) *
                                 100.0 / (static_cast<double>(picture_count) * command_count);
  return static_cast<int>(RoundHalfEven(value));
}

RunSummary RunBatch(const std::vector<std::string>& files, const std::vector<std::string>& commands,
                    const BatchInfo& info, RunHost& host, const ExecutorRegistry& registry,
                    const RunOptions& options) {
  RunShared shared(files, commands, info, host, registry);
  host.RunStarted(static_cast<int>(commands.size()), static_cast<int>(files.size()));
  host.SetCurrentAction(std::string(kRunStartLabel));

  auto worker = [&shared, &options] {
    Bitmap bitmap;
    RunState state;
    while (true) {
      const std::size_t index = shared.next_picture.fetch_add(1);
      if (index >= shared.files.size()) break;
      PictureResult result;
      if (!shared.StopSeen()) {
        try {
          PictureRun picture(shared, bitmap, state, index, DestinationOf(shared, options, index));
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
  host.RunFinished();
  return summary;
}

}  // namespace zelu
