// Registers the executor of every operation code this build offers.
#pragma once

#include "batch/executor.h"

namespace zelu {

void RegisterStandardExecutors(ExecutorRegistry& registry);

}  // namespace zelu
