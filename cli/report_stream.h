// The runner's report, taken picture by picture as outcomes become final: with --json a
// line each on standard output at once, flushed; otherwise the plain lines on standard
// error at the end. A signal that ends the process finishes it from what was done.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/batch/run_options.h"

namespace zelu::cli {

class ReportStream {
 public:
  ReportStream(const std::vector<std::string>& files, bool json) : files_(files), json_(json) {}

  // For RunOptions::on_result: the results come in list order.
  void Add(std::size_t index, const PictureResult& result);
  // The end of a run that returned; a signal after it adds nothing.
  void Finish(const RunSummary& summary, int exit_status);
  // The end by a signal, on the signal thread: waits for the picture whose turn is under
  // way, then names the pictures without a result as interrupted by the signal.
  void FinishBySignal(int signal_number);

  // For RunOptions::turn_gate.
  std::timed_mutex& turn_gate() { return turn_gate_; }

 private:
  void PrintJsonLine(std::size_t index, const PictureResult& result);
  void PrintEnd(const RunSummary& summary, int exit_status);

  const std::vector<std::string>& files_;
  const bool json_;
  std::timed_mutex turn_gate_;
  std::mutex mutex_;
  std::vector<PictureResult> given_;  // the results of the list's first pictures so far
  bool finished_ = false;
};

}  // namespace zelu::cli
