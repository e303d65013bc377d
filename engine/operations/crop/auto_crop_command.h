// The auto-crop command (t=8): its fields, the writer that makes the command line from
// them and the reader the executor uses.
#pragma once

#include <string>

#include "engine/core/command_text.h"

namespace zelu {

struct AutoCropCommand {
  int width = 0;   // w: the ratio w : h
  int height = 0;  // h
  bool operator==(const AutoCropCommand&) const = default;
};

// t=8,w=16,h=9
std::string WriteAutoCropCommand(const AutoCropCommand& command);

// A w or h that is no integer throws CommandValueError.
AutoCropCommand ReadAutoCropCommand(const OperationCommand& command);

}  // namespace zelu
