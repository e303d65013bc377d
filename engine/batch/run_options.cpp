/*
 * Picks the default worker count and turns one picture's result into increments of the run's
 * counters.
 */
#include "engine/batch/run_options.h"

#include <algorithm>
#include <thread>

namespace zelu {

// hardware_concurrency() may return 0 when the core count is unknown; the floor of 1 still gives
// one job.
int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void RunSummary::Count(const PictureResult& result) {
  // The two switches are independent: a picture saved under kOverwriteAll raises both
  // overwritten_by_all and saved.
  switch (result.settled_by) {
    case kOverwriteAll:
      ++overwritten_by_all;
      break;
    case kSkipAll:
      ++skipped_by_all;
      break;
    case kSerialAll:
      ++serial_by_all;
      break;
    default:
      break;
  }
  switch (result.outcome) {
    case PictureOutcome::kSaved:
      ++saved;
      break;
    case PictureOutcome::kSkipped:
      ++skipped;
      break;
    case PictureOutcome::kLoadFailed:
      ++load_failed;
      break;
    case PictureOutcome::kFailed:
      ++failed;
      break;
    case PictureOutcome::kSaveFailed:
      ++save_failed;
      break;
    case PictureOutcome::kNotSaved:
      ++not_saved;
      break;
    case PictureOutcome::kNotReached:
      ++not_reached;
      break;
    case PictureOutcome::kInterrupted:
      ++interrupted;
      break;
  }
}

}  // namespace zelu
