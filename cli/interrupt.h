// Signals that end a run, taken by a thread of their own so that the run's report can be
// finished when one comes. The first Ctrl-C asks the run to stop after the pictures in
// work; a second one, or SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
// SIGPROF or SIGXCPU, ends the process at once, after the report of what was done and the
// removal of temporary files. SIGXFSZ and SIGPIPE are ignored: a write over the file size
// limit fails for that picture (EFBIG), and a report reader that went away stops the run
// as SIGPIPE (RequestStop).
#pragma once

#include <functional>

namespace zelu::cli {

// Before any other thread starts (they inherit the blocked signals). progress_line: a
// progress line may be on the terminal and is cleared first.
void InstallInterruptHandlers(bool progress_line);
// What ends the report when a signal ends the process; it runs on the signal thread.
// Clearing it waits for a report being ended.
void OnEndingSignal(std::function<void(int signal_number)> finish_report);

// Asks the run to stop after the pictures in work, for the signal given.
void RequestStop(int signal_number);
// The signal that asked the run to stop, 0 when none did.
int StopSignal();
// "interrupted by signal N" on standard error, once.
void SayInterrupted(int signal_number);

}  // namespace zelu::cli
