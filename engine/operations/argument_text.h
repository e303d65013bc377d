// The words that describe a command key of the catalogue, for the runner's help and the
// code tables: "integer 0-2, needed: 0 a side, …".
#pragma once

#include <string>

#include "engine/operations/catalogue_row.h"

namespace zelu {

// The key's type, its range, whether it may be left out and what its values mean,
// translated.
std::string DescribeArgument(const Argument& argument);

}  // namespace zelu
