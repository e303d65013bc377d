// The run host of the command line: a progress bar on a terminal, the overwrite question
// on the terminal (or a skip without one), messages on stderr, Ctrl-C as the stop button.
#pragma once

#include <string>

#include "engine/batch/run_host.h"

namespace zelu::cli {

class TerminalHost : public RunHost {
 public:
  // show_progress: draw the bar (only on a terminal); interactive: ask on the terminal.
  TerminalHost(bool show_progress, bool interactive);

  void RunStarted(int command_count, int picture_count) override;
  void RunFinished() override;
  void SetProgress(int percent) override;
  void SetCurrentFile(const std::string& path) override;
  void SetCurrentAction(const std::string& label) override;
  OverwriteAnswer AskOverwrite(const std::string& output_path) override;
  void ShowMessage(const std::string& text) override;
  bool StopRequested() override;

  // The clashes skipped because there was no terminal to ask on.
  int skipped_unasked() const { return skipped_unasked_; }

 private:
  void Draw();
  void ClearLine();

  bool show_progress_;
  bool interactive_;
  int percent_ = 0;
  std::string file_;
  std::string action_;
  bool line_drawn_ = false;
  bool told_no_terminal_ = false;
  int skipped_unasked_ = 0;
};

}  // namespace zelu::cli
