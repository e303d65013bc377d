// The memory that reading pictures may take at once, shared by every thread that reads.
// A reading states its need before it allocates; needs larger than the whole budget are
// refused, and a need that fits waits while other readings hold the rest, so a run with
// several jobs refuses exactly the pictures a run with one job refuses.
#pragma once

#include <cstdint>
#include <string>

namespace zelu {

// The largest budget a setting or an option may give: 4 TB.
inline constexpr std::int64_t kMaxMemoryBudgetMB = std::int64_t{1} << 22;

// A quarter of the physical memory, in MB (1 MB = 2^20 bytes).
std::int64_t DefaultMemoryBudgetMB();

// Process-wide budget in MB; set at start-up from the settings and by the runner's option.
std::int64_t MemoryBudgetMB();
void SetMemoryBudgetMB(std::int64_t megabytes);

// The budget drawn on by the readings of the thread that holds it; given back at the end.
class ReadingReservation {
 public:
  ReadingReservation();
  ~ReadingReservation();
  ReadingReservation(const ReadingReservation&) = delete;
  ReadingReservation& operator=(const ReadingReservation&) = delete;
};

// Raises the need of this thread's reading to bytes when that is more than it holds,
// waiting for room; false when bytes exceed the whole budget (the need is remembered for
// TakeMemoryRefusal). Always true on a thread that holds no ReadingReservation.
bool ReserveReadingMemory(std::int64_t bytes);

// The need refused on this thread since the last call, in bytes, 0 for none; clears it.
std::int64_t TakeMemoryRefusal();

// "needs about N MB, more than the limit of M MB".
std::string MemoryRefusalText(std::int64_t bytes);

}  // namespace zelu
