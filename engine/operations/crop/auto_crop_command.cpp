/*
 * Turns the two ratio numbers into command text and back. The keys w and h written here have to
 * match the ones the reader looks up.
 */
#include "engine/operations/crop/auto_crop_command.h"

#include "engine/operations/operation_code.h"

namespace zelu {

std::string WriteAutoCropCommand(const AutoCropCommand& command) {
  return CommandStart(OperationCode::kAutoCrop) + ",w=" + std::to_string(command.width) +
         ",h=" + std::to_string(command.height);
}

AutoCropCommand ReadAutoCropCommand(const OperationCommand& command) {
  AutoCropCommand read;
  read.height = ToInt(command.Value("h"));
  read.width = ToInt(command.Value("w"));
  return read;
}

}  // namespace zelu
