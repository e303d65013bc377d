#include "batch/picture_run.h"

#include <sys/stat.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <new>

#include "formats/picture_loader.h"

namespace zelu {

namespace {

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
      overwrite(options.overwrite),
      results(files.size()),
      finished(files.size(), false) {}

void RunShared::Fail(const std::string& message, bool malformed) {
  {
    std::lock_guard lock(error_mutex);
    if (error.empty()) {
      error = message;
      malformed_command = malformed;
    }
  }
  stop.store(true);
}

bool RunShared::StopSeen() {
  if (stop.load()) return true;
  std::lock_guard lock(host_mutex);
  if (host.StopRequested()) stop.store(true);
  return stop.load();
}

void RunShared::Progress(int percent) {
  std::lock_guard lock(host_mutex);
  // Pictures in parallel finish out of order; the display only moves forward.
  if (percent < last_progress) return;
  last_progress = percent;
  host.SetProgress(percent);
}

void RunShared::ShowMessage(const std::string& text) {
  std::lock_guard lock(host_mutex);
  host.ShowMessage(text);
}

void RunShared::WaitForTurn(std::size_t index) {
  std::unique_lock lock(turn_mutex);
  turn_changed.wait(lock, [&] { return finished_prefix >= index; });
}

void RunShared::MarkFinished(std::size_t index, PictureResult result) {
  {
    std::lock_guard lock(turn_mutex);
    results[index] = std::move(result);
    finished[index] = true;
    while (finished_prefix < finished.size() && finished[finished_prefix]) ++finished_prefix;
  }
  turn_changed.notify_all();
}

std::string RunShared::DestinationOf(std::size_t index) const {
  const std::vector<std::string>& subfolders = options.output_subfolders;
  if (destination.empty() || index >= subfolders.size() || subfolders[index].empty())
    return destination;
  return AddTrailingSeparator(destination + subfolders[index]);
}

PictureRun::PictureRun(RunShared& shared, Bitmap& bitmap, RunState& state, std::size_t index)
    : shared_(shared),
      bitmap_(bitmap),
      state_(state),
      index_(index),
      source_(shared.files[index]),
      destination_(shared.DestinationOf(index)) {}

PictureResult PictureRun::Process() {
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
                                  refusal_.empty() ? "the commands saved nothing" : refusal_,
                                  {}};
  }
  return std::move(result_);
}

OutputName PictureRun::NameOutput(std::string_view base_path, bool save_as_jpeg, bool check) {
  if (check && !SourceUnchangedAtTurn()) throw RestartPicture{};
  // A stop answered for an earlier picture ends this one unsaved, as if never reached.
  if (check && shared_.stop.load()) return {OutputName::kStop, {}};
  OutputName name;
  {
    std::lock_guard lock(shared_.host_mutex);
    name = zelu::NameOutput(base_path, shared_.info, destination_, save_as_jpeg, check,
                            shared_.overwrite, shared_.host);
  }
  if (name.kind == OutputName::kSkip) result_.outcome = PictureOutcome::kSkipped;
  if (name.kind == OutputName::kStop) shared_.stop.store(true);
  if (name.kind == OutputName::kPath && check && destination_ != shared_.destination) {
    std::error_code error;
    std::filesystem::create_directories(destination_, error);
  }
  return name;
}

void PictureRun::RecordWrite(const OutputFile& output, const WriteResult& written) {
  result_ = written ? PictureResult{PictureOutcome::kSaved, {}, output.path}
                    : PictureResult{PictureOutcome::kSaveFailed, written.reason, {}};
}

void PictureRun::Reset() {
  result_ = {};
  refusal_.clear();
}

// Waits until every earlier picture is finished (once); then false when the source is no
// longer the file that was loaded.
bool PictureRun::SourceUnchangedAtTurn() {
  if (holding_turn_) return true;
  shared_.WaitForTurn(index_);
  holding_turn_ = true;
  return IdentityOf(source_) == loaded_identity_;
}

void PictureRun::ProcessOnce() {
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
  for (int i = 0; i < command_count && !shared_.StopSeen(); ++i) {
    if (i > 0) shrunk_from_.reset();
    const OperationCommand& command = shared_.commands[static_cast<std::size_t>(i)];
    if (const Operation* operation = shared_.registry.Find(command.Code()))
      RunCommand(*operation, command, i);
    shared_.Progress(RunProgress(static_cast<int>(index_), i, picture_count, command_count));
  }
}

void PictureRun::RunCommand(const Operation& operation, const OperationCommand& command,
                            int index) {
  {
    std::lock_guard lock(shared_.host_mutex);
    shared_.host.SetCurrentAction(std::string(operation.label));
  }
  const bool is_last = IsLastCommand(static_cast<std::size_t>(index), shared_.commands.size());
  ExecutorContext context(*this, operation.code, index == 0, is_last);
  if (operation.failure_spoils_command.empty()) {
    operation.run(context, command, is_last);
    return;
  }
  // The picture goes on with the next command; the user hears why this one did nothing.
  std::string what;
  try {
    operation.run(context, command, is_last);
    return;
  } catch (const RestartPicture&) {
    throw;
  } catch (const std::bad_alloc&) {
    what = "out of memory";
  } catch (const std::exception& error) {
    what = error.what();
  }
  refusal_ = std::string(operation.failure_spoils_command) + ": " + what;
  shared_.ShowMessage(source_ + ": " + refusal_);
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
