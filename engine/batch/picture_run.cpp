#include "engine/batch/picture_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <new>

#include "engine/core/translate.h"
#include "engine/formats/picture_loader.h"

namespace zelu {

namespace {

// Encoded pictures waiting for their turn may hold this much before workers wait.
constexpr std::uint64_t kPendingBytesBudget = std::uint64_t{256} << 20;

FileIdentity IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {st.st_dev, st.st_ino, st.st_size,
          static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

std::vector<OperationCommand> ParseAll(const std::vector<std::string>& lines) {
  std::vector<OperationCommand> commands;
  commands.reserve(lines.size());
  for (const std::string& line : lines) commands.emplace_back(line);
  return commands;
}

// File sizes stand for picture sizes when choosing the largest picture first.
std::vector<std::uint64_t> FileSizes(const std::vector<std::string>& files) {
  std::vector<std::uint64_t> sizes(files.size(), 0);
  for (std::size_t i = 0; i < files.size(); ++i) {
    struct stat st {};
    if (::stat(files[i].c_str(), &st) == 0) sizes[i] = static_cast<std::uint64_t>(st.st_size);
  }
  return sizes;
}

}  // namespace

RunShared::RunShared(const std::vector<std::string>& files,
                     const std::vector<std::string>& commands, const BatchInfo& info, RunHost& host,
                     const OperationRegistry& registry, const RunOptions& options)
    : files(files),
      commands(ParseAll(commands)),
      info(info),
      destination(info.save_to_type == SaveTo::kSourceFolder ? std::string()
                                                             : AddTrailingSeparator(info.save_to)),
      host(host),
      registry(registry),
      options(options),
      overwrite_(options.overwrite),
      file_sizes_(options.jobs > 1 ? FileSizes(files) : std::vector<std::uint64_t>()),
      taken_(files.size(), false),
      drafts_(files.size()),
      results_(files.size()) {}

void RunShared::Fail(const std::string& message, bool malformed) {
  {
    std::lock_guard lock(error_mutex_);
    if (error_.empty()) {
      error_ = message;
      malformed_command_ = malformed;
    }
  }
  writes_stopped.store(true);
  RequestStop();
}

void RunShared::RequestStop() {
  {
    std::lock_guard lock(schedule_mutex_);
    stop.store(true);
  }
  schedule_changed_.notify_all();
}

bool RunShared::StopSeen() {
  if (stop.load()) return true;
  bool requested;
  {
    std::lock_guard lock(host_mutex);
    requested = host.StopRequested();
  }
  if (requested) RequestStop();
  return requested;
}

void RunShared::Progress(int percent) {
  std::lock_guard lock(host_mutex);
  // Pictures in parallel finish out of order; the display only moves forward.
  if (percent < last_progress_) return;
  last_progress_ = percent;
  host.SetProgress(percent);
}

void RunShared::ShowMessage(const std::string& text) {
  std::lock_guard lock(host_mutex);
  host.ShowMessage(text);
}

std::string RunShared::DestinationOf(std::size_t index) const {
  const std::vector<std::string>& subfolders = options.output_subfolders;
  if (destination.empty() || index >= subfolders.size() || subfolders[index].empty())
    return destination;
  return AddTrailingSeparator(destination + subfolders[index]);
}

std::size_t RunShared::Window() const {
  return std::max<std::size_t>(8, 4 * static_cast<std::size_t>(options.jobs));
}

std::optional<RunShared::Taken> RunShared::TakeNext() {
  std::unique_lock lock(schedule_mutex_);
  while (true) {
    if (stop.load()) return std::nullopt;
    const auto first =
        std::find(taken_.begin() + static_cast<std::ptrdiff_t>(turns_done_), taken_.end(), false);
    if (first == taken_.end()) return std::nullopt;
    const std::size_t from = static_cast<std::size_t>(first - taken_.begin());
    const std::size_t end = std::min(files.size(), turns_done_ + Window());
    // The picture whose turn is next is always taken: nothing else can move the run on.
    const bool room = pending_bytes_ < kPendingBytesBudget || from == turns_done_;
    if (from < end && room) {
      std::size_t best = from;
      if (from != turns_done_) {
        for (std::size_t i = from + 1; i < end; ++i)
          if (!taken_[i] && file_sizes_[i] > file_sizes_[best]) best = i;
      }
      taken_[best] = true;
      return Taken{best, started_.fetch_add(1)};
    }
    schedule_changed_.wait(lock);
  }
}

void RunShared::Deposit(std::size_t index, PictureDraft draft) {
  {
    std::lock_guard lock(schedule_mutex_);
    if (draft.output) pending_bytes_ += draft.output->bytes.size();
    drafts_[index] = std::move(draft);
  }
  schedule_changed_.notify_all();
}

std::optional<PictureDraft> RunShared::AwaitDraft(std::size_t index) {
  std::unique_lock lock(schedule_mutex_);
  schedule_changed_.wait(lock, [&] { return drafts_[index] || (stop.load() && !taken_[index]); });
  if (!drafts_[index]) return std::nullopt;
  PictureDraft draft = std::move(*drafts_[index]);
  drafts_[index].reset();
  if (draft.output) pending_bytes_ -= draft.output->bytes.size();
  return draft;
}

PictureResult RunShared::TakeTurn(std::size_t index, PictureDraft draft, Bitmap& bitmap,
                                  RunState& state) {
  // An earlier picture's output replaced the source after it was read: every earlier
  // picture is finished now, so the new source is the one a run of one picture after the
  // other would have read.
  if (IdentityOf(files[index]) != draft.loaded)
    draft = PictureRun(*this, bitmap, state, index, static_cast<int>(index)).Process();
  if (draft.result.outcome != PictureOutcome::kNotReached) return std::move(draft.result);
  if (!draft.output) {
    if (draft.stopped) return {PictureOutcome::kInterrupted, {}, {}};
    return {PictureOutcome::kNotSaved,
            draft.refusal.empty() ? Tr("the commands saved nothing") : draft.refusal,
            {}};
  }
  // After a stop answer or an error nothing more is written.
  if (writes_stopped.load()) return {PictureOutcome::kInterrupted, {}, {}};
  OutputName name;
  {
    std::lock_guard lock(host_mutex);
    name = SettleNameClash(std::move(draft.output->planned), info, overwrite_, host);
  }
  if (name.kind == OutputName::kSkip) return {PictureOutcome::kSkipped, {}, {}};
  if (name.kind == OutputName::kStop) {
    writes_stopped.store(true);
    RequestStop();
    return {PictureOutcome::kInterrupted, {}, {}};
  }
  const std::string folder = DestinationOf(index);
  if (folder != destination) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
  }
  WriterSettings settings;
  settings.show_message = [this](const std::string& text) { ShowMessage(text); };
  const WriteResult written = WritePictureBytes(name.file.path, draft.output->bytes, settings);
  if (!written) return {PictureOutcome::kSaveFailed, written.reason, {}};
  if (draft.output->keep_source_time) SetFileDate(name.file.path, draft.source_time);
  return {PictureOutcome::kSaved, {}, name.file.path};
}

void RunShared::Record(std::size_t index, PictureResult result) {
  {
    std::lock_guard lock(schedule_mutex_);
    results_[index] = std::move(result);
    turns_done_ = index + 1;
  }
  schedule_changed_.notify_all();
}

RunSummary RunShared::Summary() {
  RunSummary summary;
  summary.pictures = static_cast<int>(files.size());
  summary.stopped = stop.load();
  {
    std::lock_guard lock(error_mutex_);
    summary.error = error_;
    summary.malformed_command = malformed_command_;
  }
  for (const PictureResult& result : results_) {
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
  summary.results = std::move(results_);
  summary.remembered_answer = overwrite_.remembered;
  return summary;
}

PictureRun::PictureRun(RunShared& shared, Bitmap& bitmap, RunState& state, std::size_t index,
                       int start_number)
    : shared_(shared),
      bitmap_(bitmap),
      state_(state),
      index_(index),
      start_number_(start_number),
      source_(shared.files[index]) {}

PictureDraft PictureRun::Process() {
  try {
    ProcessOnce();
  } catch (LoadFailure& failure) {
    draft_.result = {PictureOutcome::kLoadFailed, std::move(failure.reason), {}};
    draft_.output.reset();
  } catch (const CommandValueError&) {
    throw;
  } catch (const std::bad_alloc&) {
    draft_.result = {PictureOutcome::kFailed, Tr("out of memory"), {}};
    draft_.output.reset();
  } catch (const std::exception& error) {
    draft_.result = {PictureOutcome::kFailed, error.what(), {}};
    draft_.output.reset();
  }
  return std::move(draft_);
}

std::optional<OutputFile> PictureRun::PlanOutput(std::string_view base_path, bool save_as_jpeg) {
  if (shared_.writes_stopped.load()) return std::nullopt;
  return OutputFile::Named(
      PlannedOutputPath(base_path, shared_.info, shared_.DestinationOf(index_), save_as_jpeg));
}

void PictureRun::Deposit(const OutputFile& planned, std::vector<std::uint8_t> bytes,
                         bool keep_source_time) {
  draft_.output = PendingOutput{planned, std::move(bytes), keep_source_time};
}

void PictureRun::EncodingFailed(std::string reason) {
  draft_.result = {PictureOutcome::kSaveFailed, std::move(reason), {}};
}

void PictureRun::ProcessOnce() {
  {
    std::lock_guard lock(shared_.host_mutex);
    shared_.host.SetCurrentFile(source_);
  }
  const int picture_count = static_cast<int>(shared_.files.size());
  const int command_count = static_cast<int>(shared_.commands.size());
  shared_.Progress(RunProgress(start_number_, -1, picture_count, command_count));
  draft_.loaded = IdentityOf(source_);
  // The one stat of the source gives its age too; a vanished file fails to load anyway.
  draft_.source_time = draft_.loaded.size < 0
                           ? std::chrono::system_clock::now()
                           : FileTime(std::chrono::duration_cast<FileTime::duration>(
                                 std::chrono::nanoseconds(draft_.loaded.mtime_ns)));
  const Operation* first =
      command_count > 0 ? shared_.registry.Find(shared_.commands.front().Code()) : nullptr;
  if (first == nullptr || !first->defers_load) EnsureLoaded();
  for (int i = 0; i < command_count; ++i) {
    if (shared_.StopSeen()) {
      draft_.stopped = true;
      return;
    }
    if (i > 0) shrunk_from_.reset();
    const OperationCommand& command = shared_.commands[static_cast<std::size_t>(i)];
    if (const Operation* operation = shared_.registry.Find(command.Code()))
      RunCommand(*operation, command, i);
    shared_.Progress(RunProgress(start_number_, i, picture_count, command_count));
  }
}

void PictureRun::RunCommand(const Operation& operation, const OperationCommand& command,
                            int index) {
  {
    std::lock_guard lock(shared_.host_mutex);
    shared_.host.SetCurrentAction(Tr(operation.label));
  }
  const bool is_last = IsLastCommand(static_cast<std::size_t>(index), shared_.commands.size());
  ExecutorContext context(*this, operation.code, index == 0, is_last);
  if (operation.failure_spoils_command == nullptr) {
    operation.run(context, command);
    return;
  }
  // The picture goes on with the next command; the user hears why this one did nothing.
  std::string what;
  try {
    operation.run(context, command);
    return;
  } catch (const LoadFailure&) {
    throw;
  } catch (const std::bad_alloc&) {
    what = Tr("out of memory");
  } catch (const std::exception& error) {
    what = error.what();
  }
  draft_.refusal = std::string(Tr(operation.failure_spoils_command)) + ": " + what;
  shared_.ShowMessage(source_ + ": " + draft_.refusal);
}

Bitmap& PictureRun::bitmap() {
  EnsureLoaded();
  return bitmap_;
}

void PictureRun::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  std::string failure;
  if (!Load(failure)) throw LoadFailure{std::move(failure)};
}

// Reads the source; smaller when the first command's operation allows it.
bool PictureRun::Load(std::string& failure) {
  shrunk_from_.reset();
  const Operation* first = nullptr;
  if (shared_.info.shrink_on_load && !shared_.commands.empty())
    first = shared_.registry.Find(shared_.commands.front().Code());
  if (first == nullptr || !first->load_scale) return LoadPicture(bitmap_, source_, 1, &failure);
  JpegShrink shrink;
  shrink.choose_eighths = [&](UprightSize full) {
    return first->load_scale(shared_.commands.front(), full);
  };
  if (!LoadPictureShrunk(bitmap_, source_, shrink, &failure)) return false;
  if (shrink.full_size != UprightSize{bitmap_.width(), bitmap_.height()})
    shrunk_from_ = shrink.full_size;
  return true;
}

}  // namespace zelu
