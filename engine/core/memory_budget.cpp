/*
 * Keeps one process-wide count of the bytes that readings hold, with a per-thread record of each
 * thread's share. ReserveReadingMemory moves a thread's share up under g_mutex, and the
 * ReadingReservation destructor returns it and wakes the waiters. The thread-local values need no
 * lock, because only their own thread touches them.
 */
#include "engine/core/memory_budget.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "engine/core/translate.h"

namespace zelu {

namespace {

constexpr std::int64_t kMB = std::int64_t{1} << 20;

std::atomic<std::int64_t> g_budget_mb{DefaultMemoryBudgetMB()};

std::mutex g_mutex;
std::condition_variable g_released;
std::int64_t g_held = 0;  // bytes held by every reading, under g_mutex

thread_local bool t_reading = false;
thread_local std::int64_t t_held = 0;
thread_local std::int64_t t_refused = 0;

void GiveBack(std::unique_lock<std::mutex>&) {
  g_held -= std::exchange(t_held, 0);
  g_released.notify_all();
}

}  // namespace

std::int64_t DefaultMemoryBudgetMB() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return 1024;
  // At least 1, so a machine with under 4 MB does not end up with a budget of zero.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(pages) * page_size / 4 / kMB);
}

std::int64_t MemoryBudgetMB() { return g_budget_mb.load(); }

void SetMemoryBudgetMB(std::int64_t megabytes) { g_budget_mb.store(megabytes); }

ReadingReservation::ReadingReservation() { t_reading = true; }

ReadingReservation::~ReadingReservation() {
  t_reading = false;
  std::unique_lock lock(g_mutex);
  GiveBack(lock);
}

bool ReserveReadingMemory(std::int64_t bytes) {
  // A need never shrinks the share: a thread holding 300 MB that asks for 200 MB keeps 300.
  if (!t_reading || bytes <= t_held) return true;
  const std::int64_t budget = MemoryBudgetMB() * kMB;
  if (bytes > budget) {
    t_refused = bytes;
    return false;
  }
  std::unique_lock lock(g_mutex);
  // Waiting while holding part of the need could deadlock two growing readings, so the
  // thread gives its part back and waits for the whole.
  GiveBack(lock);
  // With a budget of 1000 MB, 600 held elsewhere and a need of 500, this sleeps until the others
  // hold at most 500.
  g_released.wait(lock, [&] { return g_held + bytes <= budget; });
  g_held += bytes;
  t_held = bytes;
  return true;
}

std::int64_t TakeMemoryRefusal() { return std::exchange(t_refused, 0); }

std::string MemoryRefusalText(std::int64_t bytes) {
  // Rounds the need up, so one byte over 1024 MB shows as 1025, not as the limit itself.
  return Format(Tr("needs about %lld MB, more than the limit of %lld MB"),
                static_cast<long long>((bytes + kMB - 1) / kMB),
                static_cast<long long>(MemoryBudgetMB()));
}

}  // namespace zelu
