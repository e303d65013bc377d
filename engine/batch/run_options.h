// What a front end asks of a run and what the run hands back.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/batch/output_naming.h"
#include "engine/batch/run_host.h"

namespace zelu {

// The pictures in work at once when the user does not say: one per core.
int DefaultJobs();

// How one picture of the list ended.
enum class PictureOutcome {
  kNotReached,   // not started because the run stopped
  kInterrupted,  // stopped while in work (a stop answer or the stop button)
  kSaved,
  kSkipped,  // by an overwrite answer
  kLoadFailed,
  kFailed,  // its commands could not be carried out (too large, out of memory, …)
  kSaveFailed,
  kNotSaved,  // the commands ended without saving it
};

struct PictureResult {
  PictureOutcome outcome = PictureOutcome::kNotReached;
  std::string reason;          // why it failed, was not saved or was skipped
  std::string output;          // the file written
  long long milliseconds = 0;  // the picture's own work and its turn, not the waits
  // The answer for all that settled its name clash ("全部覆盖", "全部略过", "全部备份"),
  // given at its question or remembered; kNoAnswer when none did.
  OverwriteAnswer settled_by = kNoAnswer;
  // What a saved output had to leave out of its source (an EXIF block a JPEG cannot hold);
  // initialised, so that results made without it need not name it.
  std::string note = {};
};

struct RunOptions {
  int jobs = 1;  // pictures in work at once
  // The overwrite policy and the answer remembered by the front end from earlier runs;
  // the run hands back the answer it ends with (RunSummary::remembered_answer), except a
  // stop, which ends its own run only.
  OverwriteState overwrite;
  // Per file of the list (or none at all): a folder below the destination folder that
  // its output goes to, so that a tree keeps its shape. Made when the output is named.
  std::vector<std::string> output_subfolders;
  // Called with each picture's result as soon as it is final, in list order (pictures not
  // reached included), on the thread that gives the turns: a front end streams its report.
  std::function<void(std::size_t index, const PictureResult& result)> on_result;
  // Held from the start of a picture's turn until on_result has had its result: a front
  // end that ends the process takes it first, so its report names every file written.
  std::timed_mutex* turn_gate = nullptr;
};

struct RunSummary {
  int pictures = 0;
  int saved = 0;
  int skipped = 0;
  int load_failed = 0;
  int failed = 0;
  int save_failed = 0;
  int not_saved = 0;
  int not_reached = 0;
  int interrupted = 0;
  bool stopped = false;
  bool cancelled = false;  // the overwrite question was answered with cancel
  // Pictures whose name clash an answer for all settled (PictureResult::settled_by).
  int overwritten_by_all = 0;
  int skipped_by_all = 0;
  int serial_by_all = 0;
  std::string error;                              // an executor's error that ended the run
  bool malformed_command = false;                 // that error was a value that is not a number
  std::vector<PictureResult> results;             // one per file, in list order
  OverwriteAnswer remembered_answer = kNoAnswer;  // for the front end to keep

  int FailedTotal() const { return load_failed + failed + save_failed; }
  // Counts one picture's result (its outcome and the answer that settled its name).
  void Count(const PictureResult& result);
};

}  // namespace zelu
