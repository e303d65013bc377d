// The pictures an end-of-run report names: those that failed and those whose commands
// saved nothing, each with its reason, in list order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/batch/run_options.h"

namespace zelu {

struct UnsavedPicture {
  enum Kind { kFailed, kNotSaved };
  std::size_t index;  // in the run's list of files
  Kind kind;
  std::string reason;
};

std::vector<UnsavedPicture> UnsavedPictures(const RunSummary& summary);

}  // namespace zelu
