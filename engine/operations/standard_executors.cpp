#include "operations/standard_executors.h"

#include "operations/text/text_executor.h"

namespace zelu {

void RegisterStandardExecutors(ExecutorRegistry& registry) {
  // Each operation adds its codes here as it is built; codes without an executor do
  // nothing, like codes outside the catalogue.
  registry.Register(4, ExecuteAddText);
}

}  // namespace zelu
