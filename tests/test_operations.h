// Toy operations for the run-loop tests, added to a registry under any code.
#pragma once

#include <utility>

#include "engine/batch/executor.h"

namespace zelu::test {

inline void AddTestOperation(OperationRegistry& registry, int code, Executor run,
                             const char* label = "", LoadScale load_scale = {},
                             const char* failure_spoils_command = nullptr) {
  registry.Add({static_cast<OperationCode>(code), label, std::move(run), std::move(load_scale),
                failure_spoils_command});
}

}  // namespace zelu::test
