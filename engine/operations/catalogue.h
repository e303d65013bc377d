// The operation catalogue: the one table keyed by operation code. The runner, the window's
// tool bar, the combination dialog's pages, the one-click filters and the action list's
// placement rules all read it.
#pragma once

#include <span>
#include <vector>

#include "engine/operations/catalogue_row.h"

namespace zelu {

// The rows in tool-bar order.
std::span<const CatalogueRow> Catalogue();

// The row of code; null for a code no operation handles.
const CatalogueRow* FindCatalogueRow(int code);

// The rows in code order, as the code tables list them.
std::vector<const CatalogueRow*> RowsByCode();

// The rows with a button on the combination dialog's page, in the page's order.
std::vector<const CatalogueRow*> CombinationPageRows(CombinationPage page);

// The tag of a row's combination button: the code, or the code + 10 for codes 1 to 8.
int CombinationTag(const CatalogueRow& row);

}  // namespace zelu
