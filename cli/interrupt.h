// Signals that end a run: the first Ctrl-C asks the run to stop after the current command;
// a second Ctrl-C, SIGTERM or SIGHUP ends the process at once, removing its temporary
// files first. "interrupted" is said once either way.
#pragma once

namespace zelu::cli {

// progress_line: a progress line may be on the terminal and is cleared first.
void InstallInterruptHandlers(bool progress_line);
bool InterruptRequested();
// Says "interrupted" unless a handler already has; the exit status for a stopped run.
int ReportInterrupted();

}  // namespace zelu::cli
