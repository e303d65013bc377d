#include "report_stream.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "engine/batch/run_report.h"
#include "engine/core/translate.h"
#include "interrupt.h"
#include "json_text.h"

namespace zelu::cli {

namespace {

// How long an ending signal waits for a picture being written (a slow card, a question).
constexpr std::chrono::seconds kTurnWait{3};

const char* OutcomeName(PictureOutcome outcome) {
  switch (outcome) {
    case PictureOutcome::kNotReached:
      return "not_reached";
    case PictureOutcome::kInterrupted:
      return "interrupted";
    case PictureOutcome::kSaved:
      return "saved";
    case PictureOutcome::kSkipped:
      return "skipped";
    case PictureOutcome::kLoadFailed:
    case PictureOutcome::kFailed:
    case PictureOutcome::kSaveFailed:
      return "failed";
    case PictureOutcome::kNotSaved:
      return "not_saved";
  }
  return "failed";
}

// Empty texts are null: no output written, no reason or note given.
std::string JsonOrNull(const std::string& text) {
  return text.empty() ? "null" : JsonString(text);
}

}  // namespace

void ReportStream::Add(std::size_t index, const PictureResult& result) {
  std::lock_guard lock(mutex_);
  given_.resize(index);  // the list order: index is the next one
  given_.push_back(result);
  if (json_) PrintJsonLine(index, result);
}

void ReportStream::PrintJsonLine(std::size_t index, const PictureResult& result) {
  std::printf(
      "{\"source\": %s, \"output\": %s, \"outcome\": \"%s\", \"reason\": %s, "
      "\"note\": %s, \"milliseconds\": %lld}\n",
      JsonString(files_[index]).c_str(), JsonOrNull(result.output).c_str(),
      OutcomeName(result.outcome), JsonOrNull(result.reason).c_str(),
      JsonOrNull(result.note).c_str(), result.milliseconds);
  // A reader that went away ends the run as SIGPIPE would; the pictures in work finish.
  if (std::fflush(stdout) != 0 && errno == EPIPE) RequestStop(SIGPIPE);
}

void ReportStream::Finish(const RunSummary& summary, int exit_status) {
  std::lock_guard lock(mutex_);
  PrintEnd(summary, exit_status);
  finished_ = true;
}

void ReportStream::FinishBySignal(int signal_number) {
  // Held to the end of the process: no file is put in place that the report does not name.
  (void)turn_gate_.try_lock_for(kTurnWait);
  std::lock_guard lock(mutex_);
  if (finished_) return;
  RunSummary summary;
  summary.pictures = static_cast<int>(files_.size());
  summary.results = given_;
  const PictureResult cut{PictureOutcome::kInterrupted,
                          Format(Tr("interrupted by signal %d"), signal_number), {}};
  for (std::size_t index = given_.size(); index < files_.size(); ++index) {
    summary.results.push_back(cut);
    if (json_) PrintJsonLine(index, cut);
  }
  for (const PictureResult& result : summary.results) summary.Count(result);
  PrintEnd(summary, 128 + signal_number);
}

void ReportStream::PrintEnd(const RunSummary& summary, int exit_status) {
  if (json_) {
    std::printf(
        "{\"summary\": {\"pictures\": %d, \"saved\": %d, \"skipped\": %d, \"failed\": %d, "
        "\"not_saved\": %d, \"interrupted\": %d, \"not_reached\": %d, \"exit\": %d}}\n",
        summary.pictures, summary.saved, summary.skipped, summary.FailedTotal(),
        summary.not_saved, summary.interrupted, summary.not_reached, exit_status);
    std::fflush(stdout);
    return;
  }
  for (const UnsavedPicture& picture : UnsavedPictures(summary)) {
    const char* line = picture.kind == UnsavedPicture::kFailed ? Tr("failed: %s: %s\n")
                                                               : Tr("not saved: %s: %s\n");
    std::fprintf(stderr, line, files_[picture.index].c_str(), picture.reason.c_str());
  }
  // A saved picture whose output had to leave something of its source out.
  for (std::size_t i = 0; i < summary.results.size(); ++i)
    if (!summary.results[i].note.empty())
      std::fprintf(stderr, Tr("note: %s: %s\n"), files_[i].c_str(),
                   summary.results[i].note.c_str());
  std::fprintf(stderr, Tr("pictures: %d, saved: %d, skipped: %d, failed: %d"), summary.pictures,
               summary.saved, summary.skipped, summary.FailedTotal());
  if (summary.not_saved > 0) std::fprintf(stderr, Tr(", not saved: %d"), summary.not_saved);
  if (summary.interrupted > 0) std::fprintf(stderr, Tr(", interrupted: %d"), summary.interrupted);
  if (summary.not_reached > 0) std::fprintf(stderr, Tr(", not reached: %d"), summary.not_reached);
  std::fputc('\n', stderr);
}

}  // namespace zelu::cli
