#include "gui/window/qt_run_host.h"

#include <utility>

namespace zelu::gui {

QtRunHost::QtRunHost(ProgressPanel& panel, AskOverwriteFunction ask, ShowMessageFunction show)
    : panel_(panel), ask_(std::move(ask)), show_(std::move(show)) {}

// The window sets the panel up itself when it starts the run, and takes it down when the
// run controller reports the end.
void QtRunHost::RunStarted(int, int) {}

void QtRunHost::RunFinished() {}

void QtRunHost::SetProgress(int percent) {
  mailbox_.Post([this, percent] { panel_.ShowProgress(percent); });
}

void QtRunHost::SetCurrentFile(const std::string& path) {
  mailbox_.Post([this, file = QString::fromStdString(path)] { panel_.ShowFile(file); });
}

void QtRunHost::SetCurrentAction(const std::string& label) {
  mailbox_.Post([this, action = QString::fromStdString(label)] { panel_.ShowAction(action); });
}

OverwriteAnswer QtRunHost::AskOverwrite(const std::string& output_path) {
  if (StopRequested()) return kStopRun;
  OverwriteAnswer answer = kStopRun;
  mailbox_.Wait([this, &answer, path = QString::fromStdString(output_path)] { answer = ask_(path); });
  return answer;
}

void QtRunHost::ShowMessage(const std::string& text) {
  if (StopRequested()) return;
  mailbox_.Wait([this, message = QString::fromStdString(text)] { show_(message); });
}

}  // namespace zelu::gui
