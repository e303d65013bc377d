// A run host for tests: records what the run shows and answers the overwrite question
// from a script.
#pragma once

#include <atomic>
#include <deque>
#include <string>
#include <vector>

#include "engine/batch/run_host.h"

namespace zelu::test {

// The calls are kept in one list per kind, in order of arrival within a list; the order between
// different lists is not recorded.
class RecordingHost : public RunHost {
 public:
  void RunStarted(int commands, int pictures) override {
    // 2 commands on 5 pictures are kept as "2/5".
    started.push_back(std::to_string(commands) + "/" + std::to_string(pictures));
  }
  void RunFinished() override { ++finished; }
  void SetProgress(int percent) override { progress.push_back(percent); }
  void SetCurrentFile(const std::string& path) override { files.push_back(path); }
  void SetCurrentAction(const std::string& label) override { actions.push_back(label); }
  OverwriteAnswer AskOverwrite(const std::string& path) override {
    asked.push_back(path);
    // Once the script has run out, a further question stops the run; front() on an empty deque
    // would be undefined.
    if (answers.empty()) return kStopRun;
    const OverwriteAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool StopRequested() override { return stop; }

  std::vector<std::string> started;
  int finished = 0;
  std::vector<int> progress;
  std::vector<std::string> files;
  std::vector<std::string> actions;
  std::vector<std::string> asked;
  // Used up from the front, one per question, so a test fills it before the run.
  std::deque<OverwriteAnswer> answers;
  std::vector<std::string> messages;
  // Atomic, so another thread may set it while the run polls it.
  std::atomic<bool> stop = false;
};

}  // namespace zelu::test
