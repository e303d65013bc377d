// The operation catalogue: one row per operation code this build offers.
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

void AddStandardOperations(OperationRegistry& registry);

}  // namespace zelu
