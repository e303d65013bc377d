// What a front end (terminal or window) offers the run loop: progress display, the
// overwrite question, information messages and the stop request.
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
  // Polled before every picture and every command.
  virtual bool StopRequested() = 0;

  // The last answer given, remembered as long as the host lives: "all" answers and the
  // stop answer settle later conflicts, also in later runs, without asking.
  OverwriteAnswer remembered_answer() const { return remembered_answer_; }
  void set_remembered_answer(OverwriteAnswer answer) { remembered_answer_ = answer; }

 private:
  OverwriteAnswer remembered_answer_ = kNoAnswer;
};

}  // namespace zelu
