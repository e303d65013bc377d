// Toy operations for the run-loop tests, added to a registry under any code.
#pragma once

#include <string_view>
#include <utility>

#include "batch/executor.h"

namespace zelu::test {

inline void AddTestOperation(OperationRegistry& registry, int code, Executor run,
                             std::string_view label = {}, LoadScale load_scale = {},
                             std::string_view failure_spoils_command = {}) {
  registry.Add({static_cast<OperationCode>(code), label, std::move(run), std::move(load_scale),
                failure_spoils_command});
}

}  // namespace zelu::test
