/*
 * Collects results by list index and keeps the first error, then builds the summary from both.
 */
#include "engine/batch/run_tally.h"

#include <utility>

namespace zelu {

void RunTally::Fail(const std::string& message, bool malformed) {
  std::lock_guard lock(error_mutex_);
  // An empty error_ means no error yet, so later messages and their malformed flag are dropped.
  if (!error_.empty()) return;
  error_ = message;
  malformed_command_ = malformed;
}

void RunTally::Record(std::size_t index, PictureResult result) {
  results_[index] = std::move(result);
}

RunSummary RunTally::Summary(bool stopped, bool cancelled, OverwriteAnswer remembered_answer) {
  RunSummary summary;
  summary.pictures = static_cast<int>(results_.size());
  summary.stopped = stopped;
  summary.cancelled = cancelled;
  {
    std::lock_guard lock(error_mutex_);
    summary.error = error_;
    summary.malformed_command = malformed_command_;
  }
  // Counting comes before the move below, which takes the results away.
  for (const PictureResult& result : results_) summary.Count(result);
  summary.results = std::move(results_);
  summary.remembered_answer = remembered_answer;
  return summary;
}

}  // namespace zelu
