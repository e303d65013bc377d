// The run host of the window: the engine calls it from its worker threads; every call is
// carried over to the user-interface thread. Progress, file and action are posted; the
// overwrite question and messages wait for the user's answer on the worker's side.
#pragma once

#include <QString>
#include <atomic>
#include <functional>

#include "engine/batch/run_host.h"
#include "gui/threading/ui_mailbox.h"
#include "gui/window/progress_panel.h"

namespace zelu::gui {

class QtRunHost : public RunHost {
 public:
  using AskOverwriteFunction = std::function<OverwriteAnswer(const QString& output_path)>;
  using ShowMessageFunction = std::function<void(const QString& text)>;

  // Lives on the user-interface thread with the panel; ask and show run there.
  QtRunHost(ProgressPanel& panel, AskOverwriteFunction ask, ShowMessageFunction show);

  // "中断处理": the run stops before its next picture or command; a question that comes
  // meanwhile is answered "stop" without being shown.
  void RequestStop() { stop_.store(true); }
  void SetAskOverwrite(AskOverwriteFunction ask) { ask_ = std::move(ask); }
  void ClearStop() { stop_.store(false); }

  void RunStarted(int command_count, int picture_count) override;
  void RunFinished() override;
  void SetProgress(int percent) override;
  void SetCurrentFile(const std::string& path) override;
  void SetCurrentAction(const std::string& label) override;
  OverwriteAnswer AskOverwrite(const std::string& output_path) override;
  void ShowMessage(const std::string& text) override;
  bool StopRequested() override { return stop_.load(); }

  // Where the host's calls queue for the user-interface thread: the run's end is posted
  // here too, so that it comes after everything the run reported.
  UiMailbox& mailbox() { return mailbox_; }

 private:
  ProgressPanel& panel_;
  AskOverwriteFunction ask_;
  ShowMessageFunction show_;
  std::atomic<bool> stop_{false};
  UiMailbox mailbox_;
};

}  // namespace zelu::gui
