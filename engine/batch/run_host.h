// What a front end (terminal or window) offers the run loop: progress display, the
// overwrite question, information messages and the stop request.
//
// Threads: RunBatch calls the host from its worker threads (and from the thread that
// called RunBatch for RunStarted and RunFinished), one call at a time and in the order the
// run made them: calls never overlap, but consecutive calls may come from different
// threads. AskOverwrite and ShowMessage may block; meanwhile the workers go on, their calls
// held back until the host is free again. StopRequested is polled before every picture and
// every command, also while another call is under way (a question on screen), so it may
// only read a flag that is safe to read from any thread.
#pragma once

#include <string>

namespace zelu {

// Answers of the overwrite question.
enum OverwriteAnswer : int {
  kOverwrite = 0,
  kOverwriteAll = 1,
  kSkip = 2,
  kSkipAll = 3,
  kSerial = 4,
  kSerialAll = 5,
  kStopRun = 6,
  kNoAnswer = 7,
};

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Called once when a run starts and once when it ends (also after an error).
  virtual void RunStarted(int command_count, int picture_count) = 0;
  virtual void RunFinished() = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void SetCurrentFile(const std::string& path) = 0;
  virtual void SetCurrentAction(const std::string& label) = 0;
  // The seven answers; closing the question counts as kStopRun.
  virtual OverwriteAnswer AskOverwrite(const std::string& output_path) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual bool StopRequested() = 0;
};

}  // namespace zelu
