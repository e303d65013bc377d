#include "interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "engine/core/temp_files.h"
#include "engine/core/translate.h"

namespace zelu::cli {

namespace {

constexpr int kExitInterrupted = 128 + SIGINT;

std::atomic<bool> g_interrupted{false};
std::atomic<bool> g_said{false};
bool g_progress_line = false;
// Translated before any signal: the handler may not look it up.
const char* g_interrupted_text = TrLater("interrupted\n");

// Async-signal-safe: write() only.
void Say() {
  if (g_said.exchange(true)) return;
  static constexpr char kClear[] = "\r\033[K";
  if (g_progress_line) (void)!::write(STDERR_FILENO, kClear, sizeof kClear - 1);
  (void)!::write(STDERR_FILENO, g_interrupted_text, std::strlen(g_interrupted_text));
}

void OnSignal(int signal_number) {
  if (signal_number == SIGINT && !g_interrupted.exchange(true)) return;
  RemoveRegisteredTempFiles();
  Say();
  ::_exit(128 + signal_number);
}

}  // namespace

void InstallInterruptHandlers(bool progress_line) {
  g_progress_line = progress_line;
  g_interrupted_text = Tr(g_interrupted_text);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signal_number, &action, nullptr);
}

bool InterruptRequested() { return g_interrupted.load(); }

int ReportInterrupted() {
  Say();
  return kExitInterrupted;
}

}  // namespace zelu::cli
