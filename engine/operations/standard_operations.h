// The registry of a run: the executors of every catalogue row. Codes not in the catalogue
// do nothing.
#pragma once

#include "engine/batch/executor.h"

namespace zelu {

void AddStandardOperations(OperationRegistry& registry);

}  // namespace zelu
