#include "engine/batch/ordered_writer.h"

#include <filesystem>
#include <string>
#include <utility>

#include "engine/batch/picture_run.h"
#include "engine/core/translate.h"
#include "engine/formats/picture_writer.h"

namespace zelu {

namespace {

// Names taken by others one after the other before this picture gives up with EEXIST.
constexpr int kNameAttempts = 100;

}  // namespace

PictureResult OrderedWriter::TakeTurn(std::size_t index, PictureDraft draft, Bitmap& bitmap,
                                      RunState& state) {
  // An earlier picture's output replaced the source after it was read: every earlier
  // picture is finished now, so the new source is the one a run of one picture after the
  // other would have read.
  if (IdentityOf(shared_.files[index]) != draft.loaded)
    draft = PictureRun(shared_, bitmap, state, index, static_cast<int>(index)).Process();
  if (draft.result.outcome != PictureOutcome::kNotReached) return std::move(draft.result);
  if (!draft.output) {
    // After a stop the last command plans no output: the picture was cut short.
    if (draft.stopped || shared_.writes_stopped.load())
      return {PictureOutcome::kInterrupted, {}, {}};
    return {PictureOutcome::kNotSaved,
            draft.refusal.empty() ? Tr("the commands saved nothing") : draft.refusal,
            {}};
  }
  // After a stop answer or an error nothing more is written.
  if (shared_.writes_stopped.load()) return {PictureOutcome::kInterrupted, {}, {}};
  // Two pictures of the run may come to one name (scan.png and scan.jpg saved as JPEG):
  // the later one gets a serial number, a file this run wrote is never asked about.
  OutputFile& planned = draft.output->planned;
  if (WrittenByThisRun(planned.path)) planned.path = SerialOutputPath(planned.path);
  const std::string folder = shared_.DestinationOf(index);
  if (folder != shared_.destination) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
  }
  WriterSettings settings;
  settings.show_message = [this](const std::string& text) { shared_.ShowMessage(text); };
  // Another program (a second run into the same folder) may take the name between the
  // check and the write: a name found free or numbered is never replaced, the clash is
  // settled again instead, so a skip stays a skip and a serial number moves on.
  OutputName name;
  WriteResult written;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // Only this thread waits for the answer; the workers go on meanwhile.
    shared_.host.Exclusive([&](RunHost& host) {
      name = SettleNameClash(planned, shared_.info, overwrite_, host);
    });
    if (name.kind == OutputName::kSkip)
      return {PictureOutcome::kSkipped, Format(Tr("%s exists"), planned.path.c_str()), {}, 0,
              name.settled_by};
    if (name.kind == OutputName::kStop) {
      // The host answers a question that comes after the stop button without showing it.
      cancelled_ = !shared_.host.StopRequested();
      shared_.StopWriting();
      return {PictureOutcome::kInterrupted, {}, {}};
    }
    settings.replace = name.replaces;
    written = WritePictureBytes(name.file.path, draft.output->bytes, settings);
    if (!written.name_taken) break;
  }
  if (!written) return {PictureOutcome::kSaveFailed, written.reason, {}};
  if (draft.output->keep_source_time) SetFileDate(name.file.path, draft.source_time);
  const FileIdentity identity = IdentityOf(name.file.path);
  written_.emplace(identity.device, identity.inode);
  return {PictureOutcome::kSaved, {}, name.file.path, 0, name.settled_by, draft.output->note};
}

bool OrderedWriter::WrittenByThisRun(const std::string& path) const {
  const FileIdentity identity = IdentityOf(path);
  return identity != FileIdentity{} && written_.contains({identity.device, identity.inode});
}

}  // namespace zelu
