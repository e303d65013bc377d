/*
 * Blocks the ending signals and lets one detached thread collect them with sigwait, so finishing
 * the report and removing files run as ordinary code, not inside a signal handler. A first SIGINT
 * only records a stop request, which the run polls through StopSignal; otherwise the thread ends
 * the process through EndNow.
 */
#include "interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/core/temp_files.h"
#include "engine/core/translate.h"

namespace zelu::cli {

namespace {

constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};

std::atomic<int> g_stop_signal{0};
bool g_progress_line = false;
std::mutex g_finish_mutex;
std::function<void(int)> g_finish_report;

// Held to the end: the report is not cleared away while it is being ended.
[[noreturn]] void EndNow(int signal_number) {
  g_finish_mutex.lock();
  if (g_finish_report) g_finish_report(signal_number);
  RemoveRegisteredTempFiles();
  // The _exit that follows skips static destructors and exit handlers, as other threads may still
  // be running. The status is 128 plus the signal, 143 for SIGTERM (15).
  SayInterrupted(signal_number);
  ::_exit(128 + signal_number);
}

void WaitForSignals(sigset_t signals) {
  while (true) {
    int signal_number = 0;
    if (sigwait(&signals, &signal_number) != 0) continue;
    // A stop already recorded for another reason, such as SIGPIPE, also makes the first SIGINT end
    // the process.
    if (signal_number == SIGINT && g_stop_signal.load() == 0) {
      RequestStop(SIGINT);
      continue;
    }
    EndNow(signal_number);
  }
}

}  // namespace

void InstallInterruptHandlers(bool progress_line) {
  g_progress_line = progress_line;
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal_number : kEndingSignals) sigaddset(&signals, signal_number);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(WaitForSignals, signals).detach();
}

void OnEndingSignal(std::function<void(int signal_number)> finish_report) {
  std::lock_guard lock(g_finish_mutex);
  g_finish_report = std::move(finish_report);
}

void RequestStop(int signal_number) {
  int none = 0;
  // Stored only while the value is still 0, so the first reason is kept and later requests change
  // nothing.
  g_stop_signal.compare_exchange_strong(none, signal_number);
}

int StopSignal() { return g_stop_signal.load(); }

void SayInterrupted(int signal_number) {
  // A second Ctrl-C may come while the stopped run says it.
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  if (g_progress_line) std::fputs("\r\033[K", stderr);
  std::fprintf(stderr, Tr("interrupted by signal %d\n"), signal_number);
  std::fflush(stderr);
}

}  // namespace zelu::cli
