#include "operations/standard_executors.h"

namespace zelu {

void RegisterStandardExecutors(ExecutorRegistry& registry) {
  // Each operation adds its codes here as it is built; codes without an executor do
  // nothing, like codes outside the catalogue.
  (void)registry;
}

}  // namespace zelu
