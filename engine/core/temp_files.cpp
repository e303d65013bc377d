/*
 * Holds paths in a fixed static table whose slots go from free to filling to live through atomics,
 * so cleanup needs neither locks nor allocation.
 */
#include "engine/core/temp_files.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zelu {

namespace {

enum SlotState : int { kFree, kFilling, kLive };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// One slot per picture in work is enough; -j allows 256.
Slot g_slots[512];

}  // namespace

int RegisterTempFile(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_slots)); ++i) {
    int expected = kFree;
    // Claiming the slot as kFilling keeps other threads out and makes cleanup skip the half-copied
    // path until kLive is stored.
    if (!g_slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(g_slots[i].path, path, length + 1);
    g_slots[i].state.store(kLive);
    return i;
  }
  return -1;
}

void UnregisterTempFile(int slot) {
  // Accepts the -1 of a failed registration and does nothing.
  if (slot >= 0) g_slots[slot].state.store(kFree);
}

void RemoveRegisteredTempFiles() {
  for (Slot& slot : g_slots)
    if (slot.state.load() == kLive) ::unlink(slot.path);
}

}  // namespace zelu
