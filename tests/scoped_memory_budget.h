// Sets the process-wide memory budget for one test and restores it afterwards.
#pragma once

#include <cstdint>

#include "engine/core/memory_budget.h"

namespace zelu {

class ScopedMemoryBudget {
 public:
  explicit ScopedMemoryBudget(std::int64_t megabytes) : saved_(MemoryBudgetMB()) {
    SetMemoryBudgetMB(megabytes);
  }
  ~ScopedMemoryBudget() { SetMemoryBudgetMB(saved_); }
  ScopedMemoryBudget(const ScopedMemoryBudget&) = delete;
  ScopedMemoryBudget& operator=(const ScopedMemoryBudget&) = delete;

 private:
  std::int64_t saved_;
};

}  // namespace zelu
