/*
 * Passes the operation of each catalogue row to the registry, in catalogue order.
 */
#include "engine/operations/standard_operations.h"

#include "engine/operations/catalogue.h"

namespace zelu {

void AddStandardOperations(OperationRegistry& registry) {
  for (const CatalogueRow& row : Catalogue()) registry.Add(row.operation);
}

}  // namespace zelu
