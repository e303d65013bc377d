// The results of a run's pictures and the error that ended it, counted into its summary.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/batch/run_host.h"
#include "engine/batch/run_options.h"

namespace zelu {

class RunTally {
 public:
  explicit RunTally(std::size_t picture_count) : results_(picture_count) {}

  // An error that ends the run; the first one is reported. From any thread.
  void Fail(const std::string& message, bool malformed);
  // From the thread that gives the turns.
  void Record(std::size_t index, PictureResult result);
  // Once the run is over; takes the results.
  RunSummary Summary(bool stopped, bool cancelled, OverwriteAnswer remembered_answer);

 private:
  std::vector<PictureResult> results_;
  std::mutex error_mutex_;
  std::string error_;
  bool malformed_command_ = false;
};

}  // namespace zelu
