#include "engine/batch/run_options.h"

#include <algorithm>
#include <thread>

namespace zelu {

int DefaultJobs() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace zelu
