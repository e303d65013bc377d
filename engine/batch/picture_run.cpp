/*
 * Holds the state the threads of a run share and takes one picture through the command list.
 * Process guards ProcessOnce, which notes the identity of the source, loads the bitmap unless the
 * first operation defers that, and runs the commands through an ExecutorContext. Deposit,
 * EncodingFailed and Refuse fill the draft that Process finally moves out. A stop reaches the
 * command loop through the schedule, while writes_stopped keeps PlanOutput from giving a path.
 */
#include "engine/batch/picture_run.h"

#include <chrono>
#include <exception>
#include <new>

#include "engine/batch/run_loop.h"
#include "engine/core/translate.h"
#include "engine/formats/picture_loader.h"

namespace zelu {

// The writer receives *this before tally and in_work are constructed, so its constructor must not
// use them. in_work needs this->host, the HostCalls member, because plain host names the RunHost
// parameter here.
RunShared::RunShared(const std::vector<std::string>& files,
                     const std::vector<OperationCommand>& commands, const BatchInfo& info,
                     RunHost& host, const OperationRegistry& registry, const RunOptions& options)
    : files(files),
      commands(commands),
      info(info),
      destination(info.save_to_type == SaveTo::kSourceFolder ? std::string()
                                                             : AddTrailingSeparator(info.save_to)),
      host(host),
      registry(registry),
      options(options),
      schedule(files, options.jobs),
      writer(*this, options.overwrite),
      tally(files.size()),
      in_work(files, this->host) {}

void RunShared::Fail(const std::string& message, bool malformed) {
  tally.Fail(message, malformed);
  StopWriting();
}

void RunShared::StopWriting() {
  writes_stopped.store(true);
  schedule.RequestStop();
}

// A stop the host asks for is passed to the schedule but leaves writes_stopped false, so a command
// already running can still plan its output.
bool RunShared::StopSeen() {
  if (schedule.stopped()) return true;
  const bool requested = host.StopRequested();
  if (requested) schedule.RequestStop();
  return requested;
}

// The lambda owns a copy of the text, as the call may be held back while the host is busy with a
// question.
void RunShared::ShowMessage(const std::string& text) {
  host.Post([text](RunHost& run_host) { run_host.ShowMessage(text); });
}

// With destination "/out/" and subfolder "a/b" the result is "/out/a/b/". A subfolder list shorter
// than the files falls back to the run's folder, and saving beside the sources ignores subfolders.
std::string RunShared::DestinationOf(std::size_t index) const {
  const std::vector<std::string>& subfolders = options.output_subfolders;
  if (destination.empty() || index >= subfolders.size() || subfolders[index].empty())
    return destination;
  return AddTrailingSeparator(destination + subfolders[index]);
}

RunSummary RunShared::Summary() {
  return tally.Summary(schedule.stopped(), writer.cancelled(), writer.remembered_answer());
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
  const PicturesInWork::Mark in_work(shared_.in_work, index_);
  try {
    ProcessOnce();
  } catch (LoadFailure& failure) {
    draft_.result = {PictureOutcome::kLoadFailed, std::move(failure.reason), {}};
    draft_.output.reset();
  } catch (const CommandValueError&) {
    // Caught ahead of std::exception so that it reaches WorkOn, which ends the run, instead of
    // becoming the result of this picture.
    throw;
  } catch (const std::bad_alloc&) {
    draft_.result = {PictureOutcome::kFailed, Tr("out of memory"), {}};
    draft_.output.reset();
  } catch (const std::exception& error) {
    draft_.result = {PictureOutcome::kFailed, error.what(), {}};
    // An earlier command may have deposited an output already; without the reset a failed picture
    // would still carry it to its turn.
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
                         bool keep_source_time, std::string note) {
  draft_.output = PendingOutput{planned, std::move(bytes), keep_source_time, std::move(note)};
}

void PictureRun::EncodingFailed(std::string reason) {
  draft_.result = {PictureOutcome::kSaveFailed, std::move(reason), {}};
}

void PictureRun::ProcessOnce() {
  const int picture_count = static_cast<int>(shared_.files.size());
  const int command_count = static_cast<int>(shared_.commands.size());
  shared_.Progress(RunProgress(start_number_, -1, picture_count, command_count));
  // Taken before the pixels are read: a file replaced in between then differs from this identity,
  // whereas the reverse order would pair the new identity with the old pixels.
  draft_.loaded = IdentityOf(source_);
  // The one stat of the source gives its age too; a vanished file fails to load anyway.
  draft_.source_time = draft_.loaded.size < 0
                           ? std::chrono::system_clock::now()
                           : FileTime(std::chrono::duration_cast<FileTime::duration>(
                                 std::chrono::nanoseconds(draft_.loaded.mtime_ns)));
  const Operation* first =
      command_count > 0 ? shared_.registry.Find(shared_.commands.front().Code()) : nullptr;
  // With no commands or an unknown first code the picture is loaded all the same, so an unreadable
  // file is still reported.
  if (first == nullptr || !first->defers_load) EnsureLoaded();
  for (int i = 0; i < command_count; ++i) {
    if (shared_.StopSeen()) {
      draft_.stopped = true;
      return;
    }
    // A full size noted by a load before or during the first command is gone once the second
    // begins.
    if (i > 0) shrunk_from_.reset();
    const OperationCommand& command = shared_.commands[static_cast<std::size_t>(i)];
    // A code without an operation, such as that of a blank line, is passed over but still counts
    // towards the progress.
    if (const Operation* operation = shared_.registry.Find(command.Code()))
      RunCommand(*operation, command, i);
    shared_.Progress(RunProgress(start_number_, i, picture_count, command_count));
  }
}

void PictureRun::RunCommand(const Operation& operation, const OperationCommand& command,
                            int index) {
  const std::string label = Tr(operation.label);
  shared_.host.Post([label](RunHost& host) { host.SetCurrentAction(label); });
  const bool is_last = IsLastCommand(static_cast<std::size_t>(index), shared_.commands.size());
  ExecutorContext context(*this, operation.code, index == 0, is_last);
  // Without a message for a spoiled command, an exception goes up to Process and ends the picture.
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
    // There is no bitmap for the next command to work on, so a failed load ends the picture even
    // where other failures are forgiven.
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
  // Set before reading, so that a failed load is not tried again by a later call.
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
  // A shrunken load needs both the setting and a load_scale on the first operation, since that is
  // the command the smaller size is chosen for.
  if (first == nullptr || !first->load_scale) return LoadPicture(bitmap_, source_, 1, &failure);
  JpegShrink shrink;
  shrink.choose_eighths = [&](UprightSize full) {
    return first->load_scale(shared_.commands.front(), full);
  };
  if (!LoadPictureShrunk(bitmap_, source_, shrink, &failure)) return false;
  // A 4000x3000 source decoded to 2000x1500 keeps 4000x3000 here; one decoded at its full size
  // leaves shrunk_from_ empty.
  if (shrink.full_size != UprightSize{bitmap_.width(), bitmap_.height()})
    shrunk_from_ = shrink.full_size;
  return true;
}

}  // namespace zelu
